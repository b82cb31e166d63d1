/*
 * Checks file and folder helpers against a real temporary folder that is made before each test and
 * removed after it. Saving creates the parent folders and replaces the whole content, while
 * reading returns the bytes or nullopt. The failures tried here come back as false, -1 or nullopt
 * rather than as exceptions. Listings are appended to a vector the caller owns, in a fixed order
 * that tests can compare.
 */
#include "framework/util/FileUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/util/DirectoryUtil.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using Qorvin::DirectoryUtil;
using Qorvin::FileUtil;

class FileUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() /
           ("fileutil-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an interrupted run could still be here and would
    // upset the listings.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Creates the missing parent folders too, so a test can name a deep file directly. The default
  // content is one byte.
  static void Touch(const fs::path& path, const std::string& bytes = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path root;
};

TEST_F(FileUtilTest, SaveCreatesFoldersAndReplacesWholeFiles) {
  const fs::path file = root / "a" / "b" / "data.bin";
  const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(FileUtil::SaveAsset(file, bytes));
  EXPECT_EQ(FileUtil::GetFileSize(file), 4);
  // The length is passed because the data starts with a zero byte; without it the expected string
  // would be empty.
  EXPECT_EQ(FileUtil::GetAsset(file), std::string("\0\1\2\xff", 4));

  // This overload takes a folder and a relative name, and here they lead to the same file as
  // above. The two characters take three UTF-8 bytes each, hence the size of 6 below.
  ASSERT_TRUE(FileUtil::SaveAsset((root / "a").string(), "b/data.bin", "文字"));
  EXPECT_EQ(FileUtil::GetAsset((root / "a").string(), "b/data.bin"), "文字");
  EXPECT_EQ(FileUtil::GetFileSize(file), 6) << "UTF-8 bytes, the old content gone";
  std::vector<fs::path> files;
  FileUtil::GetFiles(root, files);
  EXPECT_EQ(files, (std::vector<fs::path>{file})) << "no temporary file left beside it";
}

TEST_F(FileUtilTest, MissingFilesAndFailedWritesAreAnsweredNotThrown) {
  EXPECT_EQ(FileUtil::GetFileSize(root / "none"), -1);
  EXPECT_EQ(FileUtil::GetFileSize(root), -1) << "a folder is no file";
  EXPECT_EQ(FileUtil::GetAsset(root / "none"), std::nullopt);
  Touch(root / "blocker");
  Engine::Log::ClearRecent();
  // "blocker" is a regular file, so no folder of that name can be made and the save has to fail.
  EXPECT_FALSE(FileUtil::SaveAsset(root / "blocker" / "inside.txt", "text"));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "FileUtil: cannot write"));
  EXPECT_EQ(FileUtil::GetAsset(root / "blocker"), "x") << "the blocking file is untouched";
}

TEST_F(FileUtilTest, ListingsWalkTheTreeParentsFirstSortedByName) {
  Touch(root / "b.txt");
  Touch(root / "a.txt");
  Touch(root / "sub2" / "z.txt");
  Touch(root / "sub1" / "deep" / "y.txt");
  Touch(root / "sub1" / "x.txt");
  // The entry already in the vector must survive, which shows that GetFiles appends and does not
  // clear.
  std::vector<fs::path> files{"kept"};
  FileUtil::GetFiles(root, files);
  // A folder's own files come before those of its subfolders, so sub1/x.txt precedes
  // sub1/deep/y.txt although "deep" sorts before "x.txt".
  EXPECT_EQ(files, (std::vector<fs::path>{"kept", root / "a.txt", root / "b.txt", root / "sub1" / "x.txt",
                                          root / "sub1" / "deep" / "y.txt", root / "sub2" / "z.txt"}));
  std::vector<fs::path> folders;
  DirectoryUtil::GetDirectorys(root, folders);
  EXPECT_EQ(folders, (std::vector<fs::path>{root / "sub1", root / "sub1" / "deep", root / "sub2"}));
  EXPECT_TRUE(FileUtil::FileExist(root));
  // The path of an existing file gives false, so FileExist is a question about a folder and cannot
  // test for a single file.
  EXPECT_FALSE(FileUtil::FileExist(root / "a.txt"));
  EXPECT_FALSE(FileUtil::FileExist(root / "missing"));
  EXPECT_TRUE(DirectoryUtil::SubDirectoryExist(root));
  EXPECT_FALSE(DirectoryUtil::SubDirectoryExist(root / "sub2"));
  EXPECT_FALSE(DirectoryUtil::SubDirectoryExist(root / "missing"));
}

TEST_F(FileUtilTest, DirectoryPathIsCreatedAndRebuiltWithoutEmptySegments) {
  const std::string absolute = root.string() + "//x///y/";
  // The call also creates the folders, which the next check relies on. Repeated separators and the
  // one at the end are gone from the result.
  EXPECT_EQ(DirectoryUtil::GetDirectoryPath(absolute), (root / "x" / "y").string());
  EXPECT_TRUE(fs::is_directory(root / "x" / "y"));
  EXPECT_TRUE(DirectoryUtil::CreateDirectory(root / "p" / "q"));
  EXPECT_TRUE(DirectoryUtil::CreateDirectory(root / "p" / "q")) << "an existing folder is fine";
  Touch(root / "file");
  // The name is taken by a regular file, so no folder can be made there and the answer is false.
  EXPECT_FALSE(DirectoryUtil::CreateDirectory(root / "file"));
}

}  // namespace
