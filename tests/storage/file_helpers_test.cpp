// FileExists and CreateDirectoryPath.
#include <gtest/gtest.h>

#include "storage/file_helpers.h"
#include "tests/support/temp_root.h"

namespace {

// Checks both path helpers by their 1 or 0 results and by what appears under a temporary host
// folder.
class FileHelpers : public TempRootTest {};

TEST_F(FileHelpers, FileExistsFindsFilesFoldersAndWildcardMatches) {
  PutHostFile("My Documents/G1.ZQ", "x");
  EXPECT_EQ(FileExists(u"\\My Documents\\G1.ZQ"), 1);
  EXPECT_EQ(FileExists(u"\\my documents\\g1.zq"), 1);
  EXPECT_EQ(FileExists(u"\\My Documents"), 1);
  // The pattern ignores case too: "*.zq" finds G1.ZQ.
  EXPECT_EQ(FileExists(u"\\My Documents\\*.zq"), 1);
  EXPECT_EQ(FileExists(u"\\My Documents\\*.bak"), 0);
  EXPECT_EQ(FileExists(u""), 0);
  EXPECT_EQ(FileExists(u"\\My Documents\\..\\G1.ZQ"), 0);
}

TEST_F(FileHelpers, CreateDirectoryPathMakesTheMissingLevels) {
  ASSERT_EQ(CreateDirectoryPath(u"\\One"), 1);
  EXPECT_EQ(CreateDirectoryPath(u"\\ONE"), 1);  // exists: nothing created
  // Level one matches the existing One despite its case, so only Two and Three are new.
  EXPECT_EQ(CreateDirectoryPath(u"\\one\\Two\\Three"), 1);
  EXPECT_TRUE(HostExists("One/Two/Three"));
  PutHostFile("File", "x");
  // A plain file cannot serve as a parent level.
  EXPECT_EQ(CreateDirectoryPath(u"\\File\\Sub"), 0);
  EXPECT_EQ(CreateDirectoryPath(u"\\File"), 1);  // something of that name exists
  EXPECT_EQ(CreateDirectoryPath(u"\\Bad\\..\\Up"), 0);
  // "\Bad\..\Up" would resolve to "\Up", so the root must stay without it.
  EXPECT_FALSE(HostExists("Up"));
}

}  // namespace
