/*
 * Builds a game from its run options, drives its frames and takes it down again, all from RunGame.
 * The helpers each do one start-up step and hand failures back through an error string, which
 * RunGame prints before it returns a status. Order matters: settings are registered before they
 * are loaded, and the device clock and the random seed are set before the recording header copies
 * them. Each pass of the loop then takes window events, steps the driver, runs one world frame and
 * records its presses. Process-wide state such as the device clock and the typing observer is
 * undone by destructors, so early returns undo it too.
 */
#include "app/runtime/GameApp.h"

#include "app/runtime/ClockStart.h"
#include "app/runtime/PlayRecorder.h"
#include "app/runtime/ScriptParser.h"
#include "app/runtime/ScriptRunner.h"
#include "app/runtime/WorldScriptHost.h"
#include "platform/engine/AppFocus.h"
#include "platform/engine/DeviceTime.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/NullBackend.h"
#include "platform/render/WindowBackend.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsAutoCommit.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

namespace App {
namespace {

// Set by the signal handler and polled by both the frame loop and WaitForOutsideAnswers, so a stop
// request also cuts a long wait short.
std::atomic<bool> stopRequested{false};

// A signal handler may do very little, so it only sets the atomic flag; flushing, committing and
// dumping happen on the normal path once the loop has seen it.
extern "C" void RequestStop(int) { stopRequested = true; }

// The built data sits beside the executables' folder in the build tree and in an install.
std::filesystem::path DefaultReadOnlyFolder() {
  // The error code keeps a failed link read from throwing; the data folder is then looked for
  // under the current directory. Otherwise two parent steps drop the program's name and its
  // folder: /opt/game/bin/app gives /opt/game/data.
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path() / "data";
  return exe.parent_path().parent_path() / "data";
}

// Must run before LoadSettings. Defaults are given as text whatever the type, and the width and
// height defaults are repeated as the fallbacks in MakeBackend, so change both together.
void RegisterAppSettings(Engine::Settings& settings) {
  settings.Register("data.readonly_dir", Engine::SettingType::Text, DefaultReadOnlyFolder().string(),
                    "the read-only data folder (the built data)");
  settings.Register("game.start_scene", Engine::SettingType::Text, "Start", "the scene loaded at start-up");
  settings.Register("clock.start", Engine::SettingType::Text, "",
                    "headless runs: the device clock's start, an ISO date-time such as 2026-03-01T09:00:00Z "
                    "(empty: now); it then advances with game time");
  settings.Register("window.width", Engine::SettingType::Int, "540", "window width in window coordinates",
                    {.min = 1, .max = 16384});
  settings.Register("window.height", Engine::SettingType::Int, "960", "window height in window coordinates",
                    {.min = 1, .max = 16384});
  settings.Register("window.vsync", Engine::SettingType::Bool, "true", "present on vsync");
  settings.Register("window.reduce_pictures", Engine::SettingType::Bool, "true",
                    "upload pictures at the halving the window shows them at (false: at their own size)");
  settings.Register("render.offscreen_width", Engine::SettingType::Int, "540", "headless screenshot width in pixels",
                    {.min = 1, .max = 16384});
  settings.Register("render.offscreen_height", Engine::SettingType::Int, "960", "headless screenshot height in pixels",
                    {.min = 1, .max = 16384});
  settings.Register("log.max_bytes", Engine::SettingType::Int, std::to_string(Engine::Log::DefaultFileBytes),
                    "noteswipe.log is rotated to noteswipe.log.1 at this size in bytes",
                    Engine::SettingRange{64 * 1024, 1024.0 * 1024 * 1024});
}

// Applies the settings file, then the environment, then the command line's assignments in the
// order given, and validates once after all of them. Returns false with error at the first
// assignment that is refused.
bool LoadSettings(const RunOptions& options, Engine::Settings& settings, std::string& error) {
  std::filesystem::path file = options.settingsFile;
  if (file.empty()) {
    // The fallback file is optional and is used only if it exists; a file named in the options
    // goes to LoadFile without that check.
    const auto fallback = Engine::DataFolders::Persistent() / "settings.txt";
    if (std::filesystem::exists(fallback)) file = fallback;
  }
  if (!file.empty()) settings.LoadFile(file);
  settings.LoadEnvironment();
  for (const std::string& assignment : options.assignments) {
    const auto result = settings.ApplyAssignment(assignment);
    if (!result) {
      // Only the first message is passed on, so a refused assignment must carry at least one.
      error = result.errors.front();
      return false;
    }
  }
  settings.Validate();
  return true;
}

// Returns nothing, with error set, when the file cannot be opened or does not parse. A parse error
// is given as file:line: message, so it points at the script line.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = ParseScript(text.str());
  // ParseScript returns either a script or an error in one variant; once the error case has
  // returned, the get below cannot throw.
  if (auto* bad = std::get_if<ScriptError>(&parsed)) {
    error = file.string() + ":" + std::to_string(bad->line) + ": " + bad->message;
    return std::nullopt;
  }
  return std::get<Script>(std::move(parsed));
}

std::shared_ptr<Engine::RenderBackend> MakeBackend(const RunOptions& options, const Engine::Settings& settings,
                                                   std::string& error) {
  // Only the window branch can fail; it then returns null with error set, and RunGame stops before
  // anything is attached to the UI.
  if (!options.headless) {
    Engine::WindowOptions window;
    window.size = {static_cast<int>(settings.GetInt("window.width", 540)),
                   static_cast<int>(settings.GetInt("window.height", 960))};
    window.vsync = settings.GetBool("window.vsync", true);
    window.reducePictures = settings.GetBool("window.reduce_pictures", true);
    // In a window fps is a cap on the frame rate; in a headless run the same option sets the fixed
    // time step instead.
    window.maxFps = options.fps;
    auto backend = std::make_shared<Engine::WindowBackend>(window);
    if (!backend->IsReady()) {
      error = "cannot open a window: " + backend->Error() + " (run with --headless where there is no display)";
      return nullptr;
    }
    return backend;
  }
  // Headless frames are laid out at the screenshot size and build no draw list: a picture is
  // drawn (by its own offscreen renderer) only when a screenshot is taken.
  return std::make_shared<Engine::NullBackend>(
      Engine::PixelSize{static_cast<int>(settings.GetInt("render.offscreen_width", 540)),
                        static_cast<int>(settings.GetInt("render.offscreen_height", 960))},
      Engine::NullBackend::Lists::Skip);
}

// Window runs: the one SDL event loop of the process. False when the window was closed.
bool PumpWindowEvents(Engine::WindowBackend& window, const std::function<void(bool)>& changeFocus) {
  // Empties the event queue before each frame. A quit returns at once and leaves later events
  // unread, which is fine because the loop ends there.
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return false;
    // Minimising a window may report both a minimise and a focus loss, so changeFocus can be
    // called twice in a row with false.
    const bool lost = event.type == SDL_APP_WILLENTERBACKGROUND ||
                      (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                         event.window.event == SDL_WINDOWEVENT_MINIMIZED));
    const bool gained = event.type == SDL_APP_DIDENTERFOREGROUND ||
                        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    if (lost || gained) {
      changeFocus(gained);
      continue;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      window.HandleRenderReset();
      continue;
    }
    // Pointer input is asked first; only an event it does not take is offered to text input.
    if (Engine::PointerInput::Current().HandleSdlEvent(event)) continue;
    Engine::TextInput::Current().HandleSdlEvent(event);
  }
  return true;
}

// Longer than the longest request timeout (15 s), so a transfer ends before the wait does.
constexpr auto HeadlessAnswerWait = std::chrono::seconds(20);

// A loopback answer or a stand-in callback takes tens of microseconds: the first millisecond only
// yields, so a run is not held up by sleeps longer than what it waits for.
constexpr auto HeadlessAnswerSpin = std::chrono::milliseconds(1);

// Returns when nothing is pending, when a stop is requested or after HeadlessAnswerWait, without
// telling the caller which, so the next frame runs in each case. The steady clock keeps a change
// of the system time from stretching or cutting the wait.
void WaitForOutsideAnswers(const std::function<bool()>& pending) {
  const auto start = std::chrono::steady_clock::now();
  const auto giveUp = start + HeadlessAnswerWait;
  while (pending() && !stopRequested) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= giveUp) break;
    if (now - start < HeadlessAnswerSpin) {
      std::this_thread::yield();
    } else {
      // Past the first millisecond the thread sleeps between checks, so a slow answer is polled at
      // most about five times per millisecond instead of keeping a core busy.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
}

// A headless run's device clock is virtual: it starts at clock.start (or now) and advances with
// the frames, so a run reads the same dates on any machine. A window keeps the system clock.
bool StartDeviceClock(const RunOptions& options, const Engine::Settings& settings, std::string& error) {
  // An empty start means now in a headless run. In a window a start that is set only causes a
  // warning, and the run goes on.
  const std::string start = settings.GetString("clock.start");
  if (!options.headless) {
    if (!start.empty()) Engine::Log::Warning("clock.start is for headless runs; a window keeps the system clock");
    return true;
  }
  auto moment = start.empty() ? std::optional(std::chrono::system_clock::now()) : ParseIsoDateTime(start, error);
  if (!moment) {
    // ParseIsoDateTime has put its reason in error; the setting's name goes in front so the
    // message says what to correct.
    error = "clock.start: " + error;
    return false;
  }
  Engine::DeviceTime::StartVirtual(*moment);
  Engine::Log::Info("the device clock is virtual from " + FormatIsoDateTime(*moment));
  return true;
}

// The device clock goes back to the system clock when a run ends, however it ends.
struct SystemClockAtExit {
  SystemClockAtExit() = default;
  // Not copyable, because destroying a copy would put the system clock back while the run still
  // needs the virtual one.
  SystemClockAtExit(const SystemClockAtExit&) = delete;
  SystemClockAtExit& operator=(const SystemClockAtExit&) = delete;
  ~SystemClockAtExit() { Engine::DeviceTime::UseSystemClock(); }
};

// The recording's header: the seed, the device clock's start and every setting that differs from
// its default but clock.start (the header gives the moment itself) and the secrets.
std::unique_ptr<PlayRecorder> OpenRecorder(const RunOptions& options, const Engine::Settings& settings, std::uint32_t seed,
                                           std::string& error) {
  RecordingHeader header;
  header.window = !options.headless;
  header.seed = seed;
  header.fps = options.fps;
  // Read from the device clock rather than from the setting, so StartDeviceClock must have run;
  // this also gives a real moment when clock.start was left empty.
  header.clockStart = FormatIsoDateTime(Engine::DeviceTime::Now());
  for (const Engine::SettingInfo& info : settings.List()) {
    if (info.source == Engine::SettingSource::Default || info.source == Engine::SettingSource::None ||
        info.name == "clock.start") {
      continue;
    }
    // For a secret only the name goes into the header, never its value, since the recording is a
    // plain text file.
    if (Engine::Settings::IsSecret(info.name)) {
      header.withheld.push_back(info.name);
    } else if (const auto value = settings.Find(info.name)) {
      header.assignments.push_back(info.name + "=" + *value);
    }
  }
  return PlayRecorder::Open(options.record, header, error);
}

// While a run records, text typed into any field reaches the recorder under the field's path.
class RecordTyping {
 public:
  // The observer keeps the bare recorder pointer, so this object must be destroyed before the
  // recorder. RunGame declares it after the recorder, which gives that order. A null recorder
  // installs nothing.
  explicit RecordTyping(PlayRecorder* recorder) : _on(recorder != nullptr) {
    if (!_on) return;
    Engine::InputField::SetTypedObserver([recorder](const Engine::InputField& field, std::string_view text) {
      recorder->Typed(PlayRecorder::TargetOf(field.GetGameObject()), text);
    });
  }
  RecordTyping(const RecordTyping&) = delete;
  RecordTyping& operator=(const RecordTyping&) = delete;
  // Clears the observer only if this object set it, so a run without a recording leaves the
  // observer alone.
  ~RecordTyping() {
    if (_on) Engine::InputField::SetTypedObserver({});
  }

 private:
  bool _on;
};

// A failure to create the folder is ignored here because opening the file then fails as well, and
// the stream's state reports it.
bool WriteDump(const std::filesystem::path& file, const StateDump& dump) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << dump.Build(Engine::Time::FrameCount(), Engine::Time::ScaledTime()).dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for a refused setting or clock start, and 1 for other start-up errors, a failed
// script, or a screenshot or dump that could not be made.
int RunGame(const RunOptions& options, const GameHooks& hooks) {
  // Comes first because the log, the fallback settings file and the preferences store all take
  // their paths from the persistent folder.
  Engine::DataFolders::SetPersistent(options.dataDir);
  std::error_code folderError;
  std::filesystem::create_directories(Engine::DataFolders::Persistent(), folderError);
  if (folderError) {
    std::cerr << "noteswipe: cannot use the data folder " << Engine::DataFolders::Persistent() << ": "
              << folderError.message() << '\n';
    return 1;
  }
  Engine::Log::SetFile(Engine::DataFolders::Persistent() / "noteswipe.log");

  Engine::Settings settings;
  RegisterAppSettings(settings);
  // The modules' settings join before loading, so that the file, the environment and the command
  // line can set them too.
  if (hooks.registerSettings) hooks.registerSettings(settings);
  std::string error;
  if (!LoadSettings(options, settings, error)) {
    std::cerr << "noteswipe: " << error << '\n';
    return 2;
  }
  if (options.helpSettings) {
    std::cout << settings.Describe();
    return 0;
  }
  // Out of its range, the setting reads as its default (with a warning).
  const auto logBytes = settings.GetInt("log.max_bytes", static_cast<std::int64_t>(Engine::Log::DefaultFileBytes));
  Engine::Log::SetFileLimit(static_cast<std::uintmax_t>(logBytes));
  Engine::DataFolders::SetReadOnly(settings.GetString("data.readonly_dir"));
  // Declared before the clock is started, so every return below restores the system clock. Being
  // older than the world, it is destroyed after it, and the world's teardown still sees the run's
  // clock.
  const SystemClockAtExit systemClockAtExit;
  if (!StartDeviceClock(options, settings, error)) {
    std::cerr << "noteswipe: " << error << '\n';
    return 2;
  }

  std::optional<Script> script;
  if (!options.script.empty()) {
    // Parsed before the world and the renderer exist, so a mistake in the script ends the run
    // early.
    script = LoadScript(options.script, error);
    if (!script) {
      std::cerr << "noteswipe: " << error << '\n';
      return 1;
    }
  }

  // Without a given seed, the low 32 bits of the steady clock's count are used. The value is kept
  // in a variable because the recording header needs it for the replay.
  const std::uint32_t seed = options.seed.value_or(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  Engine::Random::Seed(seed);
  std::unique_ptr<PlayRecorder> recorder;
  if (!options.record.empty()) {
    recorder = OpenRecorder(options, settings, seed, error);
    if (!recorder) {
      std::cerr << "noteswipe: " << error << '\n';
      return 1;
    }
  }
  const RecordTyping recordTyping(recorder.get());
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  // Real time follows the wall clock only in a window, so headless runs do not depend on the
  // machine's speed.
  Engine::World world(Engine::WorldSettings{.wallClockRealtime = !options.headless});
  Engine::PreferencesStore store(Engine::DataFolders::Persistent() / Engine::PreferencesStore::FileName);
  const Engine::Prefs::Binding prefsBinding(store);
  // The binding and the auto-commit refer to the store, and the latter to the world, so they are
  // declared after both and destroyed before them.
  const Engine::PrefsAutoCommit autoCommit(world, store);

  auto backend = MakeBackend(options, settings, error);
  if (!backend) {
    std::cerr << "noteswipe: " << error << '\n';
    return 1;
  }
  Engine::UISystem::Ensure().AttachBackend(backend);

  StateDump dump;
  dump.SetSection("prefs", [&store] {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : store.Entries()) {
      // Each preference goes into the JSON with its own type, so an `expect` can compare numbers
      // as numbers. The init-capture gives the key a plain name because C++17 lambdas cannot
      // capture a structured binding.
      std::visit([&prefs, &name = key](const auto& v) { prefs[name] = v; }, value);
    }
    return prefs;
  });
  if (hooks.start) hooks.start(settings, dump);

  // One focus path for the window's events and a script's `focus`: the world's focus service
  // (components listen there), the game's hook, and on losing it the preferences' commit, since a
  // phone may end the app from the background.
  const std::function<void(bool)> changeFocus = [&hooks, &store, &recorder](bool hasFocus) {
    // Recorded before the service and the hook run, so the focus line comes ahead of anything they
    // set off. The commit is last and so includes preferences the hook has just written.
    if (recorder) recorder->Focus(hasFocus);
    Engine::AppFocus::Current().Set(hasFocus);
    if (hooks.focusChanged) hooks.focusChanged(hasFocus);
    if (!hasFocus) store.Commit();
  };
  WorldScriptHost host(dump, backend, hooks.showRewardVideo, changeFocus, hooks.moveServerClock);
  host.SetRecorder(recorder.get());
  // Null in a headless run, which makes the loop skip the window events.
  auto* window = dynamic_cast<Engine::WindowBackend*>(backend.get());
  std::unique_ptr<FrameDriver> runner;
  // A script takes precedence over the hook's driver. With neither, the loop runs until the window
  // closes, the time limit is reached or a stop is requested.
  if (script) {
    runner = std::make_unique<ScriptRunner>(std::move(*script), host, std::cout);
  } else if (hooks.makeDriver) {
    runner = hooks.makeDriver(host);
  }

  // The fixed step is one frame of game time, 1/60 s at 60 fps, however long the frame really
  // takes. The fps must be above zero, here and in the time limit below.
  Engine::FrameClock clock = options.headless ? Engine::FrameClock::Fixed(1.0 / options.fps) : Engine::FrameClock::Wall();
  int status = 0;
  while (!stopRequested) {
    // Must come before the events and the driver's step, since the focus changes and script
    // commands they record are stamped with this pass's time.
    if (recorder) recorder->BeginPass(Engine::Time::ScaledTime());
    if (window != nullptr && !PumpWindowEvents(*window, changeFocus)) break;
    if (runner) {
      const ScriptStep step = runner->Step();
      if (step == ScriptStep::Finished) break;
      if (step == ScriptStep::Failed) {
        // A failure leaves the loop rather than the function, so the stop hook, the commit, the
        // screenshot and the dump still happen and show the state it failed in.
        std::cerr << "noteswipe: script failed: " << runner->Failure() << '\n';
        Engine::Log::Error("script failed: " + runner->Failure());
        status = 1;
        break;
      }
    }
    // Answers already on their way land before the frame starts, so it sees them on a slow machine
    // as on a fast one.
    if (options.headless && hooks.outsideAnswerPending) WaitForOutsideAnswers(hooks.outsideAnswerPending);
    const float frameTime = clock.Tick();
    if (options.headless && hooks.headlessFrame) hooks.headlessFrame(true);
    world.RunFrame(frameTime);
    if (options.headless && hooks.headlessFrame) {
      hooks.headlessFrame(false);
      // What the frame set off lands before the script looks at the state again.
      if (hooks.outsideAnswerPending) WaitForOutsideAnswers(hooks.outsideAnswerPending);
    }
    if (recorder) recorder->Pointer(Engine::PointerInput::Current().FrameTransitions(), Engine::UIScreen::Size());
    // Rounded to whole microseconds each frame: at 60 fps a step is 16667, so 60 frames move the
    // clock by 1,000,020 microseconds.
    Engine::DeviceTime::Advance(std::chrono::microseconds(std::llround(frameTime * 1e6)));
    // Half a frame of slack: summed float frame times fall a hair short of whole seconds.
    if (options.maxSeconds && Engine::Time::ScaledTime() + 0.5 / options.fps >= *options.maxSeconds) break;
  }

  // The recording closes before the stop hook, so nothing the shutdown sets off ends up in the
  // replay.
  if (recorder) recorder->Finish(Engine::Time::ScaledTime());
  if (hooks.stop) hooks.stop();
  // After the stop hook, so that what it flushed into the preferences is saved as well.
  store.Commit();
  if (!options.screenshot.empty() && !TakeScreenshot(backend, options.screenshot.string(), error)) {
    std::cerr << "noteswipe: screenshot: " << error << '\n';
    // A failed screenshot or dump turns a normal exit into 1 but does not replace a status that is
    // already set.
    status = status == 0 ? 1 : status;
  }
  if (!options.dumpState.empty() && !WriteDump(options.dumpState, dump)) {
    std::cerr << "noteswipe: cannot write the state dump " << options.dumpState << '\n';
    status = status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace App
