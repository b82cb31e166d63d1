/*
 * Turns requests made of a day offset and a time of day into dated notifications. SendNotification
 * makes sure Init has run, records the request and schedules it; ReSendNotification clears the
 * platform's list and replays the record. Both compute the date through Schedule, and all methods
 * share the one SenderState, so the recorded list and the number counter have to stay in step.
 */
#include "sdk/ads/AndroidNotificationSender.h"

#include "platform/engine/DeviceTime.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/NotificationSender.h"

#include <chrono>
#include <ctime>

namespace PlovexNS {
namespace {

using Engine::Services::LocalDateTime;

struct SenderState {
  bool _isInitialized = false;
  std::vector<NotificationInfo> _notificationInfos;
  std::int32_t _notificationId = 1;
  std::function<LocalDateTime()> clock;
};

SenderState& State() {
  static SenderState state;
  return state;
}

LocalDateTime DeviceNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Engine::DeviceTime::Now());
  std::tm local{};
  localtime_r(&now, &local);
  // The tm fields count years from 1900 and months from 0, so 124 and 2 become 2024 and 3 (March).
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime Now() { return State().clock ? State().clock() : DeviceNow(); }

}  // namespace

LocalDateTime AndroidNotificationSender::FireTime(const LocalDateTime& now, const NotificationInfo& info) {
  using namespace std::chrono;
  // Adding on a day count carries over month and year ends: 30 January plus 3 days gives 2
  // February. Only the date of now is used; the time comes from the request.
  const sys_days today = year_month_day{year{now.year}, month{static_cast<unsigned>(now.month)},
                                        std::chrono::day{static_cast<unsigned>(now.day)}};
  const year_month_day date{today + days{info.day}};
  return LocalDateTime{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())), info.hour, info.minute, info.second};
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, std::int32_t day,
                                                 std::int32_t hour, std::int32_t minute, std::int32_t second,
                                                 const std::optional<std::string>& smallIconId,
                                                 const std::optional<std::string>& largeIconId) {
  // Must come before the push: the first Init clears the list and would drop this request.
  Init();
  NotificationInfo info{title, text, day, hour, minute, second, smallIconId, largeIconId};
  State()._notificationInfos.push_back(info);
  Schedule(info);
}

void AndroidNotificationSender::Init() {
  SenderState& state = State();
  if (state._isInitialized) return;
  state._notificationInfos.clear();
  ResetNotificationChannel();
  // The object is kept across scene loads because Init creates it only once, until Reset.
  Engine::GameObject& object = Engine::GameObject::Create(NotificationSender::ObjectName);
  object.AddComponent<NotificationSender>();
  Engine::GameObject::KeepAcrossLoads(object.Self());
  state._isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  // Numbering restarts together with CancelAll, so a replay of three requests gets 1, 2 and 3
  // again.
  State()._notificationId = 1;
  const auto service = Engine::Services::PlatformServices::Notifications();
  service->CancelAll();
  Engine::Services::NotificationChannel channel;
  channel.id = ChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  channel.canBypassDnd = false;
  channel.canShowBadge = true;
  channel.enableLights = true;
  channel.enableVibration = false;
  channel.lockScreenVisibility = 1;
  service->RegisterChannel(channel);
}

void AndroidNotificationSender::ReSendNotification() {
  SenderState& state = State();
  // With nothing recorded it returns before the reset, so nothing is cancelled either.
  if (!state._isInitialized || state._notificationInfos.empty()) return;
  ResetNotificationChannel();
  for (const NotificationInfo& info : state._notificationInfos) Schedule(info);
}

void AndroidNotificationSender::Schedule(const NotificationInfo& info) {
  // The date is worked out at scheduling time, not at request time: a request for day 1 made on
  // the 10th is due on the 11th, but replayed on the 11th it moves to the 12th.
  const LocalDateTime fire = FireTime(Now(), info);
  Engine::Log::Info("RegisterNotification:" + Engine::Services::ToString(fire));
  Engine::Services::ScheduledNotification notification;
  notification.channelId = ChannelId;
  notification.number = State()._notificationId++;
  notification.title = info.title;
  notification.text = info.text;
  notification.smallIcon = info.smallIcon;
  notification.largeIcon = info.largeIcon;
  notification.fireTime = fire;
  Engine::Services::PlatformServices::Notifications()->Schedule(notification);
}

void AndroidNotificationSender::SetClock(std::function<LocalDateTime()> now) { State().clock = std::move(now); }

const std::vector<NotificationInfo>& AndroidNotificationSender::Requested() { return State()._notificationInfos; }

// Replaces the state only. Notifications already scheduled stay with the platform until the next
// Init cancels them.
void AndroidNotificationSender::Reset() { State() = SenderState{}; }

}  // namespace PlovexNS
