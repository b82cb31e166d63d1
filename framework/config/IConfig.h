// A record of a configuration table: it has an integer id. Records are read from JSON by the
// JSON object mapper, so a record class also provides from_json (for example through
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, which leaves absent members at their defaults).
#pragma once

namespace Qorvin {

class IConfig {
 public:
  virtual ~IConfig() = default;
  virtual int Id() const = 0;
  virtual void SetId(int id) = 0;
};

}  // namespace Qorvin
