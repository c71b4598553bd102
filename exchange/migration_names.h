#pragma once
// The names the migration chooses: a group name made unique among those of one run, and an
// asset's indexed name found without regard to case.
#include <set>
#include <string>

namespace torvelin::platform::assets {
class IAssetInstance;
}

// The group names chosen so far in one run, compared ignoring the case of A-Z.
class GroupNames {
 public:
  bool contains(const std::wstring& name) const;
  void add(const std::wstring& name);

 private:
  std::set<std::wstring> folded_;
};

// The name itself when no group has it; else the first "%s %d" of the name and 1, 2, ... that none has.
std::wstring makeUniqueToolName(const std::wstring& name, const GroupNames& groupNames);
// The index of the asset's first indexed name that equals the name ignoring case, each read in the
// user interface's locale; -1 when none does (or there is no asset).
int findIndexedNameNoCase(const torvelin::platform::assets::IAssetInstance* asset, const std::wstring& name);
