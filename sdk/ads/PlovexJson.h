// The ads module's JSON reader and writer: the redeem module's, shared, so both read and write
// exactly alike (see sdk/json/Json.h for the rules; thread-safe, never throws for bad input).
#pragma once

#include "sdk/json/Json.h"
#include "sdk/json/JsonValue.h"

namespace PlovexNS {

using Json = RdmNS::Json;
using JsonValue = RdmNS::JsonValue;
using JsonObject = RdmNS::JsonObject;
using JsonArray = RdmNS::JsonArray;

}  // namespace PlovexNS
