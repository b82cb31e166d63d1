// The identity the redeem module starts with, taken from the ads module's device and app facts
// and the install's attribution network. A pure function.
#pragma once

#include "sdk/ads/StaticInfo.h"
#include "sdk/redeem/InitInfo.h"

#include <string>

RdmNS::InitInfo MakeRdmInitInfo(const PlovexNS::StaticInfo& staticInfo, const std::string& channel);
