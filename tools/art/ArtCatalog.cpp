/*
 * Lists the art pictures of the game and writes them out as PNG files. ArtCatalog pairs an output
 * path and a description with a function that draws the picture, and nothing is drawn until that
 * function is called. GenerateArt walks the list, draws the pieces that pass the filter, and
 * replaces a file when its bytes differ from those on disk. The text files from ArtDataFiles go
 * through the same filter and comparison afterwards. Work stops at the first failure, whose text
 * is returned, and files finished before it stay in place.
 */
#include "tools/art/ArtCatalog.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/bundle/BundleWriter.h"

namespace Tools::Art {

namespace fs = std::filesystem;

// Builds a new list on each call, in the order in which GenerateArt will work through it. Paths
// are relative to the output folder and use forward slashes, and they are also what the filter is
// matched against.
std::vector<ArtPiece> ArtCatalog() {
  std::vector<ArtPiece> pieces;
  // make fills its string argument with the reason when it fails, and then returns a Picture that
  // tests false. Drawing functions that take just that string are passed as they are; those that
  // need more are wrapped in a lambda that supplies the rest.
  const auto add = [&](std::string file, std::string description, std::function<Picture(std::string&)> make) {
    pieces.push_back({std::move(file), std::move(description), std::move(make)});
  };
  for (int n = 1; n <= 3; ++n) {
    add("Textures/GameBg/" + std::to_string(n) + ".png", "stage background " + std::to_string(n),
        [n](std::string& e) { return MakeBackground(n, e); });
  }
  // Ten skin names: 1 to 7, then Gold, Cow and Star. The name serves both as the file name and as
  // the key given to the drawing function.
  std::vector<std::string> skins;
  for (int n = 1; n <= 7; ++n) skins.push_back(std::to_string(n));
  for (const char* special : {"Gold", "Cow", "Star"}) skins.emplace_back(special);
  for (const std::string& skin : skins) {
    add("Textures/Money/" + skin + ".png", "bank-note skin " + skin, [skin](std::string& e) { return MakeBankNote(skin, e); });
  }
  for (int n = 1; n <= 9; ++n) {
    add("Textures/MoneyString/" + std::to_string(n) + ".png", "note band " + std::to_string(n),
        [n](std::string& e) { return MakeNoteBand(n, e); });
  }
  // Added after the bank notes were listed, so PP gets a wave effect but no note: ten notes,
  // eleven effects. Moving this line above the note loop would also request a PP note.
  skins.emplace_back("PP");
  for (const std::string& skin : skins) {
    add("Textures/WaveEff/" + skin + ".png", "wave effect of " + skin, [skin](std::string& e) { return MakeWaveEffect(skin, e); });
  }
  for (const char* currency : {"USD", "Amazon", "GIFT"}) {
    // The lambdas below take copies of this string, so they own the name they pass on later.
    const std::string name = currency;
    add("Textures/Currency/" + name + "Coin.png", "flying coin of " + name,
        [name](std::string& e) { return MakeCurrencyCoin(name, e); });
    add("Textures/Currency/" + name + "Icon.png", "balance icon of " + name,
        [name](std::string& e) { return MakeCurrencyIcon(name, e); });
  }
  const std::pair<const char*, unsigned> buttons[] = {{"Green", 0x3DBE5A}, {"Orange", 0xF39A1E}, {"Blue", 0x3A8EE6},
                                                      {"Red", 0xE5484D},   {"Purple", 0x9B59D0}, {"Yellow", 0xF7C531}};
  for (const auto& [name, rgb] : buttons) {
    // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
    const unsigned colour = rgb;
    // The explicit std::string is needed because name is a char pointer, and two such pointers
    // cannot be added. The first entry becomes Textures/UI/BtnGreen.png.
    add(std::string("Textures/UI/Btn") + name + ".png", std::string(name) + " button",
        [colour](std::string& e) { return MakeButton(colour, e); });
  }
  // One function draws both looks: false gives the light back and true the dark one. The 9-slice
  // borders named in the description have to agree with what that function draws.
  add("Textures/UI/PanelLight.png", "light panel back (9-slice, 48 px borders)", [](std::string& e) { return MakePanel(false, e); });
  add("Textures/UI/PanelDark.png", "dark panel back (9-slice, 48 px borders)", [](std::string& e) { return MakePanel(true, e); });
  add("Textures/UI/LightRay.png", "light rays behind rewards", MakeLightRay);
  add("Textures/UI/LoadingLogo.png", "loading screen logo", MakeLoadingLogo);
  add("Textures/UI/LoadingBarFrame.png", "loading bar frame", MakeLoadingBarFrame);
  add("Textures/UI/LoadingBarFill.png", "loading bar fill", MakeLoadingBarFill);
  add("Textures/UI/Spinner.png", "waiting spinner", MakeSpinner);
  add("Textures/UI/PropX10.png", "ten-times prop", MakePropX10);
  add("Textures/UI/PropAuto.png", "auto-swipe prop", MakePropAuto);
  add("Textures/UI/Arrow.png", "bobbing arrow", MakeArrow);
  add("Textures/UI/Sparkle.png", "particle sparkle", MakeSparkle);
  add("Textures/UI/GiftBox.png", "gift box", MakeGiftBox);
  add("Textures/UI/CountDownRing.png", "ring for the prop countdown's radial fill", MakeCountDownRing);
  add("Textures/UI/Close.png", "close button", MakeClose);
  add("Textures/UI/Check.png", "tick (signed in, done)", MakeCheck);
  add("Textures/UI/VideoIcon.png", "play mark of the buttons that show a rewarded video", MakeVideoIcon);
  add("Textures/UI/MoneyCoin.png", "coin of the game's money (HUD balance, level-up price)", MakeMoneyCoin);
  // Here GIFT is included, unlike in the wallet loop that follows, so a new currency has to be
  // added to each list where it needs art.
  for (const char* currency : {"USD", "Amazon", "GIFT"}) {
    const std::string name = currency;
    add("Textures/Reward/GiftBag_" + name + ".png", "gift bag of the reward popup of " + name,
        [name](std::string& e) { return MakeGiftBag(name, e); });
    add("Textures/Reward/GiftBagBack_" + name + ".png", "body of the reward popup of " + name,
        [name](std::string& e) { return MakeGiftBagBack(name, e); });
    add("Textures/Reward/GiftBagTitle_" + name + ".png", "title ribbon of the reward popup of " + name,
        [name](std::string& e) { return MakeGiftBagTitle(name, e); });
  }
  for (const char* currency : {"USD", "Amazon"}) {
    const std::string name = currency;
    add("Textures/Wallet/WalletBack_" + name + ".png", "body of the wallet of " + name,
        [name](std::string& e) { return MakeWalletBack(name, e); });
    add("Textures/Wallet/RedeemCard_" + name + ".png", "cash-out card of " + name,
        [name](std::string& e) { return MakeRedeemCard(name, e); });
    add("Textures/Wallet/DetailBack_" + name + ".png", "body of the card detail screen of " + name,
        [name](std::string& e) { return MakeCardDetailBack(name, e); });
    // The fill is named by currency, while the shared back further down passes "Back" to the same
    // function.
    add("Textures/Wallet/OrderBarFill_" + name + ".png", "fill of a countdown order's bar of " + name,
        [name](std::string& e) { return MakeOrderBar(name, e); });
  }
  // Prize and Task are not currencies but get a tile of the same kind, so this list differs from
  // the wallet loop above.
  for (const char* kind : {"USD", "Amazon", "Prize", "Task"}) {
    const std::string name = kind;
    add("Textures/Wallet/EntryTile_" + name + ".png", "entry strip tile of " + name,
        [name](std::string& e) { return MakeEntryTile(name, e); });
  }
  add("Textures/Wallet/OrderBarBack.png", "back of a countdown order's bar", [](std::string& e) { return MakeOrderBar("Back", e); });
  add("Textures/Wallet/TaskIcon.png", "clipboard of the entry strip's task entry", MakeEntryTaskIcon);
  add("Textures/Wallet/TaskRowBack.png", "row of the card detail screen", MakeCardTaskRow);
  // The flag chooses the part of the bar: false for the back, true for the fill.
  add("Textures/Wallet/RowBarBack.png", "back of a card detail row's bar", [](std::string& e) { return MakeCardRowBar(false, e); });
  add("Textures/Wallet/RowBarFill.png", "fill of a card detail row's bar", [](std::string& e) { return MakeCardRowBar(true, e); });
  add("Textures/Wallet/OrderPlate.png", "plate behind a countdown order on its card", MakeOrderPlate);
  add("Textures/Wallet/RulesIcon.png", "rules button of the wallet", MakeRulesIcon);
  add("Textures/Reward/FlyGlow.png", "glow and tap area of the flying reward", MakeFlyGlow);
  // The flag is true for the left wing and false for the right one.
  add("Textures/Reward/FlyWingLeft.png", "left wing of the flying reward", [](std::string& e) { return MakeFlyWing(true, e); });
  add("Textures/Reward/FlyWingRight.png", "right wing of the flying reward", [](std::string& e) { return MakeFlyWing(false, e); });
  add("Textures/Reward/FlyCoin.png", "coin carried by the flying reward", MakeFlyCoin);
  add("Textures/Reward/ChooseFourBack.png", "body of the choose-four panel", MakeChooseFourBack);
  add("Textures/Reward/ChooseFourRibbon.png", "title ribbon of the choose-four panel", MakeChooseFourRibbon);
  add("Textures/Reward/ChooseFourCardBack.png", "face-down side of a choose-four card", MakeChooseFourCardBack);
  add("Textures/Reward/ChooseFourCardFront.png", "face-up side of a choose-four card", MakeChooseFourCardFront);
  add("Textures/Reward/ChooseFourCardLock.png", "lock on a face-down choose-four card", MakeChooseFourCardLock);
  add("Textures/Reward/ChooseFourCountBadge.png", "badge behind the choose-four countdown", MakeChooseFourCountBadge);
  add("Textures/Reward/TaskCenterBack.png", "body of the task center", MakeTaskCenterBack);
  add("Textures/Reward/TaskCenterTitle.png", "title ribbon of the task center", MakeTaskCenterTitle);
  add("Textures/Reward/TaskTab.png", "tab of the task center (near white, tinted by the screen)", MakeTaskTab);
  add("Textures/Reward/TaskRow.png", "card of a task center row", MakeTaskRow);
  add("Textures/Reward/TaskProgressBack.png", "back of a task's progress bar", MakeTaskProgressBack);
  add("Textures/Reward/TaskProgressFill.png", "fill of a task's progress bar", MakeTaskProgressFill);
  // These names become part of the file name, as in TaskIcon_Cash.png, and select the icon in
  // MakeTaskIcon, so both have to change together.
  for (const char* type : {"WatchVideo", "ActiveDay", "Cash", "PassLevel", "ContinueLogin"}) {
    const std::string name = type;
    add("Textures/Reward/TaskIcon_" + name + ".png", "task center icon of " + name + " tasks",
        [name](std::string& e) { return MakeTaskIcon(name, e); });
  }
  add("Textures/Reward/LongTaskIcon.png", "cup of the task center's long-term rows", MakeLongTaskIcon);
  for (const char* currency : {"USD", "Amazon"}) {
    const std::string name = currency;
    add("Textures/Reward/RedeemedListBack_" + name + ".png", "body of the redeemed list of " + name,
        [name](std::string& e) { return MakeRedeemedListBack(name, e); });
  }
  add("Textures/Reward/RedeemedListRow.png", "row strip of the redeemed list", MakeRedeemedListRow);
  for (const char* look : {"USD", "Amazon"}) {
    const std::string name = look;
    add("Textures/Submit/FormBack_" + name + ".png", "body of the account form of " + name,
        [name](std::string& e) { return MakeSubmitBack(name, 920, 1240, 230.f, e); });
    add("Textures/Submit/FieldsBack_" + name + ".png", "area behind the account form's fields of " + name,
        [name](std::string& e) { return MakeSubmitFieldsBack(name, e); });
  }
  // GIFT has no FormBack file in the loop above. The address form is drawn in its look instead,
  // with 1600 where the account form passes 1240.
  add("Textures/Submit/AddressBack.png", "body of the address form",
      [](std::string& e) { return MakeSubmitBack("GIFT", 920, 1600, 230.f, e); });
  // Six files for each of the three looks, 18 in all.
  for (const char* look : {"USD", "Amazon", "GIFT"}) {
    const std::string name = look;
    add("Textures/Submit/DialogBack_" + name + ".png", "body of the notices of " + name,
        [name](std::string& e) { return MakeSubmitBack(name, 880, 1000, 200.f, e); });
    add("Textures/Submit/ResultBack_" + name + ".png", "body of the result box of " + name,
        [name](std::string& e) { return MakeSubmitBack(name, 800, 780, 180.f, e); });
    add("Textures/Submit/Field_" + name + ".png", "input field of the submission forms of " + name,
        [name](std::string& e) { return MakeSubmitField(name, e); });
    add("Textures/Submit/Btn_" + name + ".png", "wide button of the submission screens of " + name,
        [name](std::string& e) { return MakeSubmitButton(name, e); });
    add("Textures/Submit/Close_" + name + ".png", "close button of the submission screens of " + name,
        [name](std::string& e) { return MakeSubmitClose(name, e); });
    add("Textures/Submit/Badge_" + name + ".png", "badge of the submission screens of " + name,
        [name](std::string& e) { return MakeSubmitBadge(name, e); });
  }
  // The list supplies file name and description together, and the same name is the key for the
  // drawing function. A piece added to that list therefore appears here without a change. The name
  // is copied because the lambda outlives the list being walked.
  for (const auto& [piece, description] : PrizeScreenPieces()) {
    const std::string name = piece;
    add("Textures/PrizeCenter/" + name + ".png", description,
        [name](std::string& e) { return MakePrizeScreenPiece(name, e); });
  }
  // Works like the loop above but writes to the Prize folder, so equal names in the two lists
  // would not collide.
  for (const auto& [piece, description] : PrizeArtPieces()) {
    const std::string name = piece;
    add("Textures/Prize/" + name + ".png", description, [name](std::string& e) { return MakePrizeArtPiece(name, e); });
  }
  for (const auto& [piece, description] : DailyArtPieces()) {
    const std::string name = piece;
    add("Textures/Daily/" + name + ".png", description, [name](std::string& e) { return MakeDailyArtPiece(name, e); });
  }
  return pieces;
}

// Pairs of relative path and full file content. The text is written byte for byte, so a change of
// spacing or of the final newline counts as a changed file.
std::vector<std::pair<std::string, std::string>> ArtDataFiles() {
  return {{"Materials/ImageGrey.json", "{\"kind\": \"Grey\"}\n"}};
}

namespace {

// Reads the whole file in binary mode, so no newline is translated and the bytes compare exactly.
// A file that cannot be opened gives an empty vector, just like an empty file, which is why
// callers test for existence as well.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Returns an empty string on success and otherwise the reason for stopping. produced counts the
// files handled, changed or not, and written counts those whose content was new. With the filter
// "Textures/Money/" a first run into an empty folder gives 10 and 10, and a second run with the
// same drawings gives 10 and 0. Both counters are reset here, so totals from an earlier call are
// not carried on.
std::string GenerateArt(const fs::path& out, const std::string& filter, std::size_t& produced, std::size_t& written) {
  produced = 0;
  written = 0;
  for (const ArtPiece& piece : ArtCatalog()) {
    // A plain, case-sensitive substring test on the path, where an empty filter lets everything
    // through. "Money" alone would also pick the MoneyString bands and MoneyCoin.
    if (!filter.empty() && piece.file.find(filter) == std::string::npos) continue;
    std::string error;
    const Picture picture = piece.make(error);
    // Checked before the file system is touched, so a failed drawing leaves the old picture as it
    // was.
    if (!picture) return piece.file + ": " + error;
    const fs::path target = out / piece.file;
    std::error_code fsError;
    // An existing folder is no error here. The error_code form reports trouble through the return
    // value of this function and not as an exception.
    fs::create_directories(target.parent_path(), fsError);
    if (fsError) return "cannot create " + target.parent_path().string() + ": " + fsError.message();
    // Encode beside the target, then keep the old file when nothing changed.
    fs::path fresh = target;
    // += appends to the name without a separator, so 1.png becomes 1.png.new in the same folder.
    fresh += ".new";
    if (std::string e = picture->SavePng(fresh.string()); !e.empty()) return piece.file + ": " + e;
    // Must come before the removal: from here on the encoded picture lives in memory and the side
    // file is no longer needed.
    const std::vector<std::uint8_t> bytes = ReadBytes(fresh);
    fs::remove(fresh, fsError);
    // Existence is tested first so that a missing target is not mistaken for an empty one. An
    // equal file is left untouched, and so keeps its modification time.
    if (fs::exists(target) && ReadBytes(target) == bytes) {
      ++produced;
      continue;
    }
    // The counters go up after the write has succeeded, so a failure here leaves this piece
    // uncounted.
    if (std::string e = Engine::WriteFileIfChanged(target, bytes); !e.empty()) return e;
    ++produced;
    ++written;
  }
  // Runs after the pictures, so a picture that fails keeps these files from being written.
  for (const auto& [file, text] : ArtDataFiles()) {
    if (!filter.empty() && file.find(filter) == std::string::npos) continue;
    const fs::path target = out / file;
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Has to be worked out before the write: afterwards the file on disk would match in any case
    // and written would stay too low.
    const bool same = fs::exists(target) && ReadBytes(target) == bytes;
    if (std::string e = Engine::WriteFileIfChanged(target, bytes); !e.empty()) return e;
    ++produced;
    if (!same) ++written;
  }
  // Also reached when the filter matched nothing. A caller can tell that from produced being 0.
  return {};
}

}  // namespace Tools::Art
