#pragma once
// The key an object takes in the drawing's named dictionaries of scene objects ("KORB_SUN",
// "KORB_BACKGROUND"): the database's handle seed, the handle the object is about to get, in
// upper-case hexadecimal without leading zeros ("2C").
#include <string>

class NyDbDatabase;

std::wstring namedDictionaryKey(const NyDbDatabase& database);
