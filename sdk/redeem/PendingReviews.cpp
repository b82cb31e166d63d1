/*
 * Keeps the unsettled cash-outs as one JSON array of objects under a single store key. Nothing is
 * cached: every query reads the whole list through All, and Put and Settle change that copy and
 * hand it to Write, which replaces the stored text and saves. Cards are matched by currency and
 * item name together, and Settle also requires the key.
 */
#include "sdk/redeem/PendingReviews.h"

#include "platform/log/Log.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmStore.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace RdmNS {
namespace {

const std::string* Text(const JsonObject& object, std::string_view name) {
  const JsonValue* value = object.Find(name);
  return value != nullptr ? value->GetIf<std::string>() : nullptr;
}

// An entry counts only when all five fields are present as text and the key is not empty. A
// "value" stored as a JSON number is therefore refused, which matches Write storing it as text.
std::optional<PendingReview> Read(const JsonValue& value) {
  const auto* object = value.GetIf<JsonObject>();
  if (object == nullptr) return std::nullopt;
  const std::string* key = Text(*object, "idempotencyKey");
  const std::string* currency = Text(*object, "currency");
  const std::string* itemName = Text(*object, "itemName");
  const std::string* amount = Text(*object, "value");
  const std::string* body = Text(*object, "body");
  if (key == nullptr || key->empty() || currency == nullptr || itemName == nullptr || amount == nullptr ||
      body == nullptr) {
    return std::nullopt;
  }
  try {
    return PendingReview{*key, *currency, *itemName, RdmBase::ParseFloat(*amount), *body};
  } catch (const std::invalid_argument&) {
    // An amount that does not parse makes just this entry unreadable, so the rest of the list
    // still loads.
    return std::nullopt;
  }
}

void Write(const std::vector<PendingReview>& reviews) {
  JsonArray stored;
  for (const PendingReview& review : reviews) {
    JsonObject object;
    object.Set("idempotencyKey", review.idempotencyKey);
    object.Set("currency", review.currency);
    object.Set("itemName", review.itemName);
    // As text, so the value reads back to the very float that is deducted.
    object.Set("value", RdmBase::FloatToStirng(review.value));
    object.Set("body", review.body);
    stored.emplace_back(std::move(object));
  }
  // Written through Prefs() rather than the RdmStore setters the counters use, which keeps this
  // text out of their index.
  RdmStore::Prefs().SetString(PendingReviews::STORE_KEY, Json::Serialize(JsonValue(std::move(stored))));
  RdmStore::Save();
}

bool SameCard(const PendingReview& review, const std::string& currency, const std::string& itemName) {
  return review.currency == currency && review.itemName == itemName;
}

}  // namespace

std::vector<PendingReview> PendingReviews::All() {
  const std::string text = RdmStore::Prefs().GetString(STORE_KEY, "");
  // Nothing stored is the normal state and must not reach the error log below.
  if (text.empty()) return {};
  const JsonValue root = Json::Deserialize(text);
  const auto* entries = root.GetIf<JsonArray>();
  std::vector<PendingReview> reviews;
  // A root that is not an array counts as unreadable as a whole; otherwise each entry is judged on
  // its own and the readable ones are still returned.
  bool unreadable = entries == nullptr;
  if (entries != nullptr) {
    for (const JsonValue& entry : *entries) {
      if (std::optional<PendingReview> review = Read(entry)) {
        reviews.push_back(std::move(*review));
      } else {
        unreadable = true;
      }
    }
  }
  if (unreadable) {
    Engine::Log::Error(std::string("redeem: the stored pending cash-outs (") + STORE_KEY +
                       ") do not all read; the unreadable ones are not retried");
  }
  return reviews;
}

std::optional<PendingReview> PendingReviews::Find(const std::string& currency, const std::string& itemName) {
  for (PendingReview& review : All()) {
    if (SameCard(review, currency, itemName)) return std::move(review);
  }
  return std::nullopt;
}

void PendingReviews::Put(const PendingReview& review) {
  std::vector<PendingReview> reviews = All();
  // Removing the card's old entry first keeps the list at one entry per card; the new one goes to
  // the end.
  std::erase_if(reviews, [&](const PendingReview& r) { return SameCard(r, review.currency, review.itemName); });
  reviews.push_back(review);
  Write(reviews);
}

bool PendingReviews::Settle(const std::string& currency, const std::string& itemName,
                            const std::string& idempotencyKey) {
  std::vector<PendingReview> reviews = All();
  const auto removed = std::erase_if(reviews, [&](const PendingReview& r) {
    return SameCard(r, currency, itemName) && r.idempotencyKey == idempotencyKey;
  });
  // Without a match the store is not rewritten. When there is one, the entry is removed and saved
  // before true is returned, so a repeated answer under the same key gets false.
  if (removed == 0) return false;
  Write(reviews);
  return true;
}

std::string PendingReviews::NewIdempotencyKey() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes returns 1 on success. Anything else must stop here, because a key made without
  // random bytes would not be unique.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("the random source gives no Idempotency-Key");
  }
  static constexpr char Digits[] = "0123456789abcdef";
  std::string key;
  key.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // The high four bits come first, so byte 0x3F gives "3f" and 16 bytes give 32 digits.
    key += Digits[byte >> 4];
    key += Digits[byte & 0x0F];
  }
  return key;
}

}  // namespace RdmNS
