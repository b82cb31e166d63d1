/*
 * Keeps channels and scheduled notifications in two in-memory lists and mirrors them to a JSON
 * file. The constructor loads the file once; after that the lists are the source, and each change
 * ends in Save(), which writes the whole document again. Load() and Save() must agree on the key
 * names, because a missing key makes Load() give up on the entire file.
 */
#include "platform/services/FileNotifications.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Engine::Services {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const LocalDateTime& t) { return ToString(t); }

LocalDateTime DateFromJson(const Json& j) {
  LocalDateTime t;
  const std::string text = j.get<std::string>();
  // All six fields must be read: "2026-03-11 08:15" gives only five, and the exception makes
  // Load() treat the whole file as damaged.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second) != 6) {
    throw std::runtime_error("not a date and time: " + text);
  }
  return t;
}

Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::optional<std::string> OptionalFrom(const Json& j) {
  if (j.is_null()) return std::nullopt;
  return j.get<std::string>();
}

}  // namespace

std::string ToString(const LocalDateTime& t) {
  char text[40];
  // Zero-padded to the layout DateFromJson scans, so what Save() writes can be loaded again.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

FileNotifications::FileNotifications(std::filesystem::path file)
    : _file(file.empty() ? DataFolders::Persistent() / DefaultFileName : std::move(file)) {
  Load();
}

void FileNotifications::Load() {
  std::error_code error;
  // A missing file is the normal first run and leaves both lists empty. The error_code overload
  // reports trouble without throwing.
  if (!std::filesystem::exists(_file, error)) return;
  const auto read = AtomicFile::Read(_file);
  try {
    // A failed read is thrown so that it takes the same path as malformed JSON.
    if (!read) throw std::runtime_error(read.error);
    const Json doc = Json::parse(*read.bytes);
    for (const Json& c : doc.at("channels")) {
      _channels.push_back(NotificationChannel{c.at("id"), c.at("name"), c.at("description"), c.at("importance"),
                                              c.at("canBypassDnd"), c.at("canShowBadge"), c.at("enableLights"),
                                              c.at("enableVibration"), c.at("lockScreenVisibility")});
    }
    for (const Json& n : doc.at("scheduled")) {
      _scheduled.push_back(ScheduledNotification{n.at("channelId"), n.at("number"), n.at("title"), n.at("text"),
                                                 OptionalFrom(n.at("smallIcon")), OptionalFrom(n.at("largeIcon")),
                                                 DateFromJson(n.at("fireTime"))});
    }
  } catch (const std::exception& e) {
    // Entries read before the failure are dropped too: with good channels but a broken schedule,
    // both lists end up empty.
    _channels.clear();
    _scheduled.clear();
    std::filesystem::path aside = _file;
    aside += ".damaged";
    // Moves the unreadable file out of the way of the next Save(), which would otherwise replace
    // it. The error_code overload keeps a failed rename from throwing out of the constructor.
    std::filesystem::rename(_file, aside, error);
    Log::Warning("notifications: " + _file.string() + " does not read (" + e.what() + "); kept as " + aside.string() +
                 ", starting with no notifications");
  }
}

void FileNotifications::Save() const {
  Json doc;
  // Created even when there are no channels, since Load() demands the key.
  doc["channels"] = Json::array();
  for (const NotificationChannel& c : _channels) {
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                               {"importance", c.importance}, {"canBypassDnd", c.canBypassDnd},
                               {"canShowBadge", c.canShowBadge}, {"enableLights", c.enableLights},
                               {"enableVibration", c.enableVibration},
                               {"lockScreenVisibility", c.lockScreenVisibility}});
  }
  doc["scheduled"] = Json::array();
  for (const ScheduledNotification& n : _scheduled) {
    doc["scheduled"].push_back({{"channelId", n.channelId}, {"number", n.number}, {"title", n.title}, {"text", n.text},
                                {"smallIcon", OptionalText(n.smallIcon)}, {"largeIcon", OptionalText(n.largeIcon)},
                                {"fireTime", ToJson(n.fireTime)}});
  }
  // A failed write is only logged. The lists keep the change, so the next write that succeeds
  // includes it.
  if (const auto written = AtomicFile::Write(_file, doc.dump(2) + "\n"); !written) {
    Log::Error("notifications: cannot write " + _file.string() + ": " + written.error);
  }
}

void FileNotifications::CancelAll() {
  // Only the schedule is emptied; registered channels stay.
  if (!_scheduled.empty()) Log::Info("notifications: cancelled " + std::to_string(_scheduled.size()));
  _scheduled.clear();
  Save();
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  // An id occurs once in the list: registering it again replaces the old entry and moves it to the
  // end.
  std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  _channels.push_back(channel);
  Save();
}

void FileNotifications::Schedule(const ScheduledNotification& notification) {
  _scheduled.push_back(notification);
  Log::Info("notifications: #" + std::to_string(notification.number) + " on " + notification.channelId + " at " +
            ToString(notification.fireTime) + ": " + notification.title + " / " + notification.text);
  Save();
}

}  // namespace Engine::Services
