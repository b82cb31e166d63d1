/*
 * Copies the ads module's device and app facts into the redeem module's start record, with an
 * empty game id when no game name is known.
 */
#include "reward/redeem/RdmInitInfo.h"

#include "sdk/redeem/RdmBase.h"

RdmNS::InitInfo MakeRdmInitInfo(const PlovexNS::StaticInfo& staticInfo, const std::string& channel) {
  RdmNS::InitInfo info;
  info.gameId = staticInfo.gameName.value_or("");
  info.system = RdmNS::RdmBase::GetSystem();
  info.idfa = staticInfo.idfa;
  info.gameVersion = staticInfo.appVersion;
  info.deviceId = staticInfo.deviceid;
  info.channel = channel;
  info.packageName = staticInfo.pn;
  return info;
}
