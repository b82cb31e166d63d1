/*
 * Checks the log store over HTTP on loopback, then its record file and its batch check directly.
 * The fixture runs a LogStoreService that writes to a file in a temporary folder. Batch builds a
 * body, PostBatch adds the headers an accepted post needs, and Post turns the result into plain
 * values. The tests then read the file back with ReadLines, so they confirm what was stored as
 * well as what was answered.
 */
#include "services/logstore/LogStoreService.h"
#include "services/logstore/TrackCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Services {
namespace {

using ::Testing::TempFolder;

// A file that does not exist gives an empty list, because the first getline fails, so "nothing
// stored" holds whether or not the file was created. A last line without a newline is returned
// too.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A batch as the game's analytics sender builds it.
std::string Batch(const std::vector<std::string>& events) {
  // ordered_json keeps members in the order they are added. Plain json would sort them by name,
  // and the exact comparison of a stored line would fail.
  nlohmann::ordered_json logs = nlohmann::ordered_json::array();
  int index = 0;
  for (const std::string& event : events) {
    nlohmann::ordered_json record;
    record["value"] = "{\"passTime\":\"12\"}";
    record["ev"] = event;
    record["clientTs"] = "1797970000";
    // The index is written as text because the store refuses a record with a member that is not a
    // string.
    record["logIndex"] = std::to_string(index++);
    record["deviceId"] = "device-1";
    logs.push_back(record);
  }
  nlohmann::ordered_json body;
  body["__logs__"] = logs;
  return body.dump();
}

// A post that gets no HTTP answer leaves these defaults, and status 0 tells it apart from any real
// answer.
struct Posted {
  int status = 0;
  std::string body;
  std::string requestId;
};

class LogStoreTest : public ::testing::Test {
 protected:
  void StartStore(LogStoreOptions options = {}) {
    options.recordsFile = RecordsFile();
    // The old service must be gone first: assignment alone would construct the new one while the
    // old one still ran on the same records file.
    _store.reset();
    _store = std::make_unique<LogStoreService>(options);
  }
  void SetUp() override { StartStore(); }

  std::filesystem::path RecordsFile() const { return _folder.Path() / "records.jsonl"; }
  LogStoreService& Store() { return *_store; }

  Posted Post(const std::string& body, const httplib::Headers& headers) {
    httplib::Client client("127.0.0.1", _store->Port());
    client.set_read_timeout(10);
    const httplib::Result result = client.Post("/logstores/sdklog/track", headers, body, "application/json;charset=utf-8");
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("x-log-requestid")};
  }
  Posted PostBatch(const std::string& body) {
    return Post(body, {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(body.size())}});
  }

 private:
  // Declared before _store and so destroyed after it: the service ends while its folder object
  // still exists.
  TempFolder _folder;
  std::unique_ptr<LogStoreService> _store;
};

TEST_F(LogStoreTest, AcceptedBatchesAreAppendedRecordByRecordInOrder) {
  const Posted first = PostBatch(Batch({"game_start", "attr_on"}));
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "");
  EXPECT_FALSE(first.requestId.empty());
  EXPECT_EQ(PostBatch(Batch({"heartbeat"})).status, 200);

  const std::vector<std::string> lines = ReadLines(RecordsFile());
  ASSERT_EQ(lines.size(), 3u);
  // Each line is the record exactly as sent, members in the sender's order.
  EXPECT_EQ(lines[0],
            R"({"value":"{\"passTime\":\"12\"}","ev":"game_start","clientTs":"1797970000","logIndex":"0","deviceId":"device-1"})");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["ev"], "attr_on");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["ev"], "heartbeat");
  // Counts records, not batches: two from the first post and one from the second.
  EXPECT_EQ(Store().RecordCount(), 3);
}

httplib::Headers Sized(const std::string& body) {
  return {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(body.size())}};
}

TEST_F(LogStoreTest, HeaderAndBodyProblemsAreRefusedWithTheirErrorCodes) {
  const std::string good = Batch({"heartbeat"});
  const std::string size = std::to_string(good.size());
  // Each case breaks one thing. The faulty bodies still go out with their correct size from Sized,
  // so the size check cannot be what refuses them.
  const struct {
    const char* what;
    std::string body;
    httplib::Headers headers;
    const char* code;
  } cases[] = {
      {"missing api version", good, {{"x-log-bodyrawsize", size}}, "MissingAPIVersion"},
      {"wrong api version", good, {{"x-log-apiversion", "0.5.0"}, {"x-log-bodyrawsize", size}}, "InvalidAPIVersion"},
      {"missing raw size", good, {{"x-log-apiversion", "0.6.0"}}, "MissingBodyRawSize"},
      {"wrong raw size", good, {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(good.size() - 1)}},
       "InvalidBodyRawSize"},
      {"raw size no number", good, {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", "12a"}}, "InvalidBodyRawSize"},
      {"body not JSON", "{\"__logs__\":[", Sized("{\"__logs__\":["), "PostBodyInvalid"},
      {"no __logs__", "{\"logs\":[]}", Sized("{\"logs\":[]}"), "PostBodyInvalid"},
      {"record not an object", "{\"__logs__\":[1]}", Sized("{\"__logs__\":[1]}"), "PostBodyInvalid"},
      {"member not a string", "{\"__logs__\":[{\"ev\":1}]}", Sized("{\"__logs__\":[{\"ev\":1}]}"),
       "PostBodyInvalid"},
  };
  for (const auto& c : cases) {
    const Posted posted = Post(c.body, c.headers);
    EXPECT_EQ(posted.status, 400) << c.what;
    // The last argument turns exceptions off: an answer that is not JSON becomes a discarded
    // value, which fails the is_object check with the body in the message.
    const nlohmann::json answer = nlohmann::json::parse(posted.body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << c.what << ": " << posted.body;
    EXPECT_EQ(answer["errorCode"], c.code) << c.what;
    EXPECT_TRUE(answer["errorMessage"].is_string()) << c.what;
  }
  EXPECT_TRUE(ReadLines(RecordsFile()).empty());
  EXPECT_EQ(Store().RecordCount(), 0);
}

TEST_F(LogStoreTest, BodyOverTheLimitIs413) {
  // One byte over the limit. Spaces alone are not JSON either, so a 413 instead of a 400 shows
  // that the size is judged first.
  const std::string huge(LogStoreService::MaxBodyBytes + 1, ' ');
  EXPECT_EQ(PostBatch(huge).status, 413);
}

TEST_F(LogStoreTest, FaultsFailTheBatchWithoutStoringAndClearOverTheAdminEndpoint) {
  // The ASSERT macros need a function that returns void. On failure they leave this lambda only,
  // not the test that called it.
  const auto setFault = [this](const std::string& fault) {
    httplib::Client client("127.0.0.1", Store().Port());
    const std::string body = R"({"endpoint": "/logstores/sdklog/track", "fault": )" + fault + "}";
    const auto result = client.Post("/admin/faults", body, "application/json");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
  };
  setFault(R"({"status": 500, "times": 2})");
  EXPECT_EQ(PostBatch(Batch({"a"})).status, 500);
  EXPECT_EQ(PostBatch(Batch({"b"})).status, 500);
  EXPECT_EQ(PostBatch(Batch({"c"})).status, 200);
  setFault(R"({"drop": true, "times": 1})");
  // A dropped connection brings no answer, so Post returns its default status.
  EXPECT_EQ(PostBatch(Batch({"d"})).status, 0);

  const std::vector<std::string> lines = ReadLines(RecordsFile());
  // Of the four batches only "c" was answered with 200, and only its record is in the file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["ev"], "c");
}

TEST_F(LogStoreTest, StartFaultAppliesFromTheFirstPost) {
  LogStoreOptions options;
  // No times is given, so the fault would fail each post until ClearAll removes it.
  options.faults[std::string(TrackPath)] = Fault{.status = 503};
  StartStore(options);
  EXPECT_EQ(PostBatch(Batch({"a"})).status, 503);
  Store().Faults().ClearAll();
  EXPECT_EQ(PostBatch(Batch({"a"})).status, 200);
}

TEST(RecordFileTest, TornLastLineOfAnEarlierRunIsClosedBeforeNewRecords) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "nested" / "records.jsonl";
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is written before
  // RecordFile opens the file. The second line deliberately has no newline.
  std::ofstream(file, std::ios::binary) << "{\"ev\":\"old\"}\n{\"ev\":\"tor";
  {
    RecordFile records(file);
    ASSERT_TRUE(records.Append({nlohmann::ordered_json{{"ev", "new"}}}));
  }
  // The torn text stays as a line of its own. Appended straight after it, the new record would
  // share its line and be unreadable as well.
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"{\"ev\":\"old\"}", "{\"ev\":\"tor", "{\"ev\":\"new\"}"}));
}

TEST(TrackCheckTest, AcceptedBatchKeepsRecordsAndTheirMemberOrder) {
  // "z" before "a" would be swapped by a sorting parser. The second record shows that an empty
  // object is accepted.
  const std::string body = R"({"__logs__":[{"z":"1","a":"2"},{}]})";
  const TrackVerdict verdict = CheckTrack("0.6.0", std::to_string(body.size()), body);
  ASSERT_TRUE(verdict.IsAccepted()) << verdict.errorMessage;
  ASSERT_EQ(verdict.records.size(), 2u);
  EXPECT_EQ(verdict.records[0].dump(), R"({"z":"1","a":"2"})");
}

}  // namespace
}  // namespace Services
