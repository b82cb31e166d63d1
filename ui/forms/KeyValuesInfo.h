// The shape of a key/value configuration text: {"ConfigInfo": [{"Key": "...", "Value": "..."}]}.
#pragma once

#include <string>
#include <vector>

namespace Qorvin::CommonUI {

class KeyValuesNode {
 public:
  std::string Key;
  std::string Value;
};

class KeyValuesInfo {
 public:
  std::vector<KeyValuesNode> ConfigInfo;
};

}  // namespace Qorvin::CommonUI
