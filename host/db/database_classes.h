#pragma once
// The database's classes enter the class dictionary before a drawing is read, so that its records
// are made by class name.

namespace Korb::Db {

void registerDatabaseClasses();

}  // namespace Korb::Db
