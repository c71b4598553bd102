#pragma once
// The live databases by serial number: how an id finds its database without holding a pointer
// that could outlive it.
#include <cstdint>

class NyDbDatabase;

namespace Korb::Db {

std::uint64_t registerDatabase(NyDbDatabase* database);
void unregisterDatabase(std::uint64_t serial);
NyDbDatabase* findDatabase(std::uint64_t serial);

}  // namespace Korb::Db
