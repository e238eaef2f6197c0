// The Android manifest tools on real-shaped manifests: reads, writes that
// change exactly one line, and the faults that must end in a clear error with
// the file untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorTestKit.h"
#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ManifestDocument.h"

using namespace BrevikSDKSlim;
using namespace EditorTestKit;

namespace {

// Every test starts from a fresh copy of the sample project, so an edit in one test can't reach
// another. The tests drive the tools and then judge the file on disk, by bytes or by a new parse.
class ManifestToolsTest : public ::testing::Test {
 protected:
  SampleProject project;
  // Built from the project's path, so it has to be declared after project: members are initialized
  // in declaration order.
  EditorUtils tools{project.Data()};

  // Reads the disk on every call. A text taken before an edit has to be kept in a variable, as the
  // tests do with "before".
  std::string Manifest() const { return ReadBytes(project.Manifest()); }

  // The edit changed exactly one line (replaced, added or removed) and left
  // nothing else in the manifest's folder.
  void ExpectOneLineChange(const std::string& i_Before) const {
    // DiffLines returns everything between the first and last difference, so two edits far apart
    // show up as a long block and fail the limits below.
    const LineDiff diff = DiffLines(i_Before, Manifest());
    EXPECT_LE(diff.removed.size(), 1u);
    EXPECT_LE(diff.added.size(), 1u);
    EXPECT_EQ(diff.removed.size() + diff.added.size() > 0, true);
    EXPECT_EQ(project.ManifestFolderNames(), std::vector<std::string>{"AndroidManifest.xml"});
  }
};

// ---- meta-data values

struct ReadCase {
  const char* manifest;
  const char* name;
  const char* expected;
};

// An empty result stands both for an entry that is absent and for one that has no value attribute;
// the read reports neither as an error. Names holding quotes or brackets must be compared as plain
// text and find nothing.
TEST_F(ManifestToolsTest, ReadsMetaDataValuesByName) {
  const ReadCase cases[] = {
      {"game.xml", "applovin.sdk.key", "k3yMaxSdkSecretValue0123456789abcdefABCDEF"},
      {"game.xml", "com.google.android.gms.ads.APPLICATION_ID", "ca-app-pub-0000000000000000~0000000000"},
      {"game.xml", "brevik.store.note", "Tom & Jerry's \"room\""},  // entities read as text
      {"game.xml", "brevik.single.quoted", "one"},                  // single quotes, attributes on lines
      {"game.xml", "brevik.player.FullScreen", "true"},             // inside an activity
      {"game.xml", "brevik.ads.config", ""},                        // a resource, no value
      {"game.xml", "no.such.entry", ""},
      {"game.xml", "x' or '1'='1", ""},  // text, not a query
      {"game.xml", "applovin.sdk.key']|//meta-data[@android:name='brevik.single.quoted", ""},
      {"crlf.xml", "applovin.sdk.key", "crlfKeyValue987654321"},  // another prefix for the namespace
      {"crlf.xml", "brevik.no.value", ""},
  };
  for (const ReadCase& c : cases) {
    // The file is swapped under the same tools object, so the expected values also require each
    // read to see the manifest now on disk.
    project.UseManifest(c.manifest);
    EXPECT_EQ(tools.FetchAndroidManifestData(c.name), c.expected) << c.manifest << " " << c.name;
  }
}

TEST_F(ManifestToolsTest, AnAttributeOutsideTheAndroidNamespaceIsNotTheName) {
  // The decoy with x:name comes first, so a lookup that went by the local name "name" alone would
  // stop there and return "wrong".
  WriteBytes(project.Manifest(),
             "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" xmlns:x=\"urn:other\">"
             "<application><meta-data x:name=\"k\" android:value=\"wrong\"/>"
             "<meta-data android:name=\"k\" android:value=\"right\"/></application></manifest>");
  EXPECT_EQ(tools.FetchAndroidManifestData("k"), "right");
}

struct WriteCase {
  const char* manifest;
  const char* name;
  const char* value;
  // Saved means the file changed and reads back, Unchanged that the value was there already,
  // Refused that the call throws and the bytes stay.
  enum { Saved, Unchanged, Refused } outcome;
};

// Writing needs an existing entry with an existing value attribute. Neither is created on the way:
// both absences end in an EditorStepError.
TEST_F(ManifestToolsTest, WritesMetaDataValuesChangingOneLine) {
  const WriteCase cases[] = {
      {"game.xml", "applovin.sdk.key", "newKeyValue", WriteCase::Saved},
      {"game.xml", "brevik.single.quoted", "it's \"two\" & <three>", WriteCase::Saved},
      {"crlf.xml", "applovin.sdk.key", "otherKey", WriteCase::Saved},
      {"game.xml", "applovin.sdk.key", "k3yMaxSdkSecretValue0123456789abcdefABCDEF", WriteCase::Unchanged},
      {"game.xml", "no.such.entry", "v", WriteCase::Refused},      // entry absent
      {"game.xml", "brevik.ads.config", "v", WriteCase::Refused},  // value attribute absent
      {"crlf.xml", "brevik.no.value", "v", WriteCase::Refused},
      {"game.xml", "x' or '1'='1", "v", WriteCase::Refused},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(std::string(c.manifest) + " " + c.name);
    project.UseManifest(c.manifest);
    const std::string before = Manifest();
    // Taken before the call because equal bytes alone can't tell an untouched file from one
    // rewritten with the same content.
    const auto mtime = std::filesystem::last_write_time(project.Manifest());
    switch (c.outcome) {
      case WriteCase::Saved:
        EXPECT_EQ(tools.SaveAndroidManifestData(c.value, c.name), eManifestChange::Saved);
        ExpectOneLineChange(before);
        // Reading back through the tools checks the escaping in both directions: the value with
        // quotes, an ampersand and angle brackets must return exactly as it was given.
        EXPECT_EQ(tools.FetchAndroidManifestData(c.name), c.value);
        break;
      case WriteCase::Unchanged:
        EXPECT_EQ(tools.SaveAndroidManifestData(c.value, c.name), eManifestChange::AlreadySo);
        EXPECT_EQ(Manifest(), before);
        // An unchanged modification time shows that the write was skipped, not repeated.
        EXPECT_EQ(std::filesystem::last_write_time(project.Manifest()), mtime);
        break;
      case WriteCase::Refused:
        // The cast to void drops the result on purpose, since only the exception matters here.
        EXPECT_THROW((void)tools.SaveAndroidManifestData(c.value, c.name), EditorStepError);
        EXPECT_EQ(Manifest(), before);
        break;
    }
  }
}

TEST_F(ManifestToolsTest, CrlfLinesKeepTheirLineEnds) {
  project.UseManifest("crlf.xml");
  const std::string before = Manifest();
  ASSERT_EQ(tools.SaveAndroidManifestData("otherKey", "applovin.sdk.key"), eManifestChange::Saved);
  const LineDiff diff = DiffLines(before, Manifest());
  // Stops the test here if the count is wrong, since the next line indexes the first element.
  ASSERT_EQ(diff.added.size(), 1u);
  // DiffLines keeps line ends, so this comparison covers the carriage return as well as the tabs
  // and the prefix "a" that this manifest uses in place of "android".
  EXPECT_EQ(diff.added[0], "\t\t<meta-data a:name=\"applovin.sdk.key\" a:value=\"otherKey\"/>\r\n");
}

// ---- package name

TEST_F(ManifestToolsTest, PackageName) {
  struct Case {
    const char* manifest;
    const char* name;
    enum { Saved, Unchanged, Refused } outcome;
  };
  // The empty name is a fault of the argument, so it raises EditorInputError; the manifest itself
  // is in order in each row.
  const Case cases[] = {
      {"game.xml", "com.brevik.other", Case::Saved},
      {"crlf.xml", "com.brevik.other", Case::Saved},
      {"game.xml", "com.brevik.snug", Case::Unchanged},
      {"game.xml", "", Case::Refused},
      {"crlf.xml", "", Case::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manifest) + " \"" + c.name + "\"");
    project.UseManifest(c.manifest);
    const std::string before = Manifest();
    const std::string original = tools.GetAndroidManifestPackageName();
    // The starting package must be present, otherwise the Refused branch could compare one empty
    // name with another and prove nothing.
    EXPECT_FALSE(original.empty());
    switch (c.outcome) {
      case Case::Saved:
        EXPECT_EQ(tools.UpdateAndroidManifestPackageName(c.name), eManifestChange::Saved);
        ExpectOneLineChange(before);
        EXPECT_EQ(tools.GetAndroidManifestPackageName(), c.name);
        break;
      case Case::Unchanged:
        EXPECT_EQ(tools.UpdateAndroidManifestPackageName(c.name), eManifestChange::AlreadySo);
        EXPECT_EQ(Manifest(), before);
        break;
      case Case::Refused:
        EXPECT_THROW((void)tools.UpdateAndroidManifestPackageName(c.name), EditorInputError);
        EXPECT_EQ(Manifest(), before);
        EXPECT_EQ(tools.GetAndroidManifestPackageName(), original);
        break;
    }
  }
}

TEST_F(ManifestToolsTest, APackageNameWithMarkupIsWrittenAsText) {
  // Pasted in unescaped, this text would close the package attribute at its first quote, add an
  // attribute "evil" and then open an element "inject".
  const std::string name = "com.x\" evil=\"1\"><inject/>";
  ASSERT_EQ(tools.UpdateAndroidManifestPackageName(name), eManifestChange::Saved);
  EXPECT_EQ(tools.GetAndroidManifestPackageName(), name);
  // A separate parse of the saved file shows its real structure: the name has to be one attribute
  // value, with no new attribute on the root and no new element anywhere.
  const ManifestDocument doc = ManifestDocument::Load(project.Manifest());
  EXPECT_FALSE(doc.Root().attribute("evil"));
  EXPECT_FALSE(doc.Xml().select_node("//inject"));
}

// Reading a root without the attribute gives an empty name, while updating it throws: the update
// changes an existing package attribute and doesn't add one. The final comparison shows the file
// kept its bytes.
TEST_F(ManifestToolsTest, ARootWithoutPackageIsReportedAndNotWritten) {
  WriteBytes(project.Manifest(), "<manifest>\n  <application/>\n</manifest>\n");
  EXPECT_EQ(tools.GetAndroidManifestPackageName(), "");
  EXPECT_THROW((void)tools.UpdateAndroidManifestPackageName("com.x"), EditorStepError);
  EXPECT_EQ(Manifest(), "<manifest>\n  <application/>\n</manifest>\n");
}

// ---- network security configuration

// The application's attributes whose local name is networkSecurityConfig, with
// their namespaces.
std::vector<std::string> NetworkConfigNamespaces(const std::filesystem::path& i_File) {
  // The nodes and attributes used below are handles into this document, so it has to stay alive
  // until the function returns.
  const ManifestDocument doc = ManifestDocument::Load(i_File);  // re-parses
  const pugi::xml_node application = doc.Xml().select_node("//application").node();
  std::vector<std::string> found;
  // Names are compared without their prefix, because one manifest writes "android:" and the other
  // "a:". The namespace behind the prefix is looked up from the application node and returned for
  // the caller to judge.
  for (pugi::xml_attribute attribute : application.attributes())
    if (ManifestDocument::LocalName(attribute.name()) == "networkSecurityConfig")
      found.push_back(doc.NamespaceOf(application, attribute));
  return found;
}

// The second add must recognize the attribute whatever prefix the manifest gives the Android
// namespace, and then leave the bytes alone.
TEST_F(ManifestToolsTest, NetworkSecurityConfigAddedTwiceIsOneAndroidAttribute) {
  for (const char* manifest : {"game.xml", "crlf.xml"}) {
    SCOPED_TRACE(manifest);
    project.UseManifest(manifest);
    const std::string before = Manifest();
    EXPECT_EQ(tools.AddManifestAttributeNew(k_NetworkSecurityConfigAttribute, k_NetworkSecurityConfigValue),
              eManifestChange::Saved);
    ExpectOneLineChange(before);
    const std::string once = Manifest();
    EXPECT_EQ(tools.AddManifestAttributeNew(k_NetworkSecurityConfigAttribute, k_NetworkSecurityConfigValue),
              eManifestChange::AlreadySo);
    EXPECT_EQ(Manifest(), once);
    // Comparing the whole list checks two things at once: a duplicate would give two elements, and
    // a wrong or unbound prefix another namespace.
    EXPECT_EQ(NetworkConfigNamespaces(project.Manifest()), std::vector<std::string>{std::string(k_AndroidNamespace)});
  }
}

// The new attribute follows the layout of the tag it joins. Where attributes stand on lines of
// their own it gets its own line; where the tag is on a single line it is appended to that line.
TEST_F(ManifestToolsTest, NetworkSecurityConfigLaidOutLikeItsNeighbours) {
  const std::string before = Manifest();
  ASSERT_EQ(tools.AddManifestAttributeNew(k_NetworkSecurityConfigAttribute, k_NetworkSecurityConfigValue),
            eManifestChange::Saved);
  const LineDiff diff = DiffLines(before, Manifest());
  // Nothing is removed, so the neighbouring attributes and the end of the tag kept their lines as
  // they were.
  EXPECT_TRUE(diff.removed.empty());
  EXPECT_EQ(diff.added,
            std::vector<std::string>{"        android:networkSecurityConfig=\"@xml/network_security_config\"\n"});

  project.UseManifest("crlf.xml");
  const std::string crlf = Manifest();
  ASSERT_EQ(tools.AddManifestAttributeNew(k_NetworkSecurityConfigAttribute, k_NetworkSecurityConfigValue),
            eManifestChange::Saved);
  // Here the tag's only line is replaced, so the whole new line is compared: the attribute sits
  // after the last one, before the closing bracket, and uses the file's own prefix "a".
  const LineDiff one = DiffLines(crlf, Manifest());
  ASSERT_EQ(one.added.size(), 1u);
  EXPECT_EQ(one.added[0],
            "\t<application a:label=\"@string/app_name\" a:icon=\"@mipmap/app_icon\" "
            "tools:ignore=\"GoogleAppIndexingWarning\" a:networkSecurityConfig=\"@xml/network_security_config\">\r\n");
}

// Each pair of edits has to cancel out to the byte, which shows that the edits don't reformat text
// around them. Every step is an ASSERT because the next one starts from its result.
TEST_F(ManifestToolsTest, ARoundTripThroughAChangeAndBackIsTheOriginal) {
  for (const char* manifest : {"game.xml", "crlf.xml"}) {
    SCOPED_TRACE(manifest);
    project.UseManifest(manifest);
    const std::string original = Manifest();

    ASSERT_EQ(tools.AddManifestAttributeNew(k_NetworkSecurityConfigAttribute, k_NetworkSecurityConfigValue),
              eManifestChange::Saved);
    ASSERT_EQ(tools.RemoveManifestAttributeNew(), eManifestChange::Saved);
    EXPECT_EQ(Manifest(), original);

    // The package and, further down, the key are read from the file first, so the second edit can
    // put back whatever this manifest held.
    const std::string package = tools.GetAndroidManifestPackageName();
    ASSERT_EQ(tools.UpdateAndroidManifestPackageName("com.brevik.elsewhere"), eManifestChange::Saved);
    ASSERT_EQ(tools.UpdateAndroidManifestPackageName(package), eManifestChange::Saved);
    EXPECT_EQ(Manifest(), original);

    const std::string key = tools.FetchAndroidManifestData("applovin.sdk.key");
    // The value holds all five characters XML has predefined entities for. Writing the key over it
    // afterwards must leave no remains of the escaped text.
    ASSERT_EQ(tools.SaveAndroidManifestData("a&b\"c'<d>", "applovin.sdk.key"), eManifestChange::Saved);
    ASSERT_EQ(tools.SaveAndroidManifestData(key, "applovin.sdk.key"), eManifestChange::Saved);
    EXPECT_EQ(Manifest(), original);
  }
}

TEST_F(ManifestToolsTest, RemovingTheNetworkSecurityConfig) {
  // Every application's attribute whose local name holds the name goes, each
  // with its own line or its leading space.
  WriteBytes(project.Manifest(),
             "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
             "  <application\n"
             "      android:networkSecurityConfig=\"@xml/a\"\n"
             "      android:label=\"x\" android:networkSecurityConfigDebug=\"@xml/b\">\n"
             "  </application>\n"
             "</manifest>\n");
  // The first attribute has a line to itself, so the line goes too. The second shares a line with
  // android:label, so only the attribute and the space before it go, and the closing bracket moves
  // up against the label.
  EXPECT_EQ(tools.RemoveManifestAttributeNew(), eManifestChange::Saved);
  EXPECT_EQ(Manifest(),
            "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "  <application\n"
            "      android:label=\"x\">\n"
            "  </application>\n"
            "</manifest>\n");
  const std::string after = Manifest();
  // With no matching attribute left, a repeated call reports AlreadySo and leaves the bytes as
  // they are.
  EXPECT_EQ(tools.RemoveManifestAttributeNew(), eManifestChange::AlreadySo);
  EXPECT_EQ(Manifest(), after);
}

// The argument must be a bare local name. Empty text, spaces and markup are refused, and so are
// "a:b", which brings its own prefix, and "1abc", since an XML name can't start with a digit.
TEST_F(ManifestToolsTest, AnAttributeNameThatIsNotANameIsRefused) {
  const std::string before = Manifest();
  for (const char* name : {"", "a b", "x=\"1\" y", "a:b", "1abc", "q\"><x/><y a=\""}) {
    EXPECT_THROW((void)tools.AddManifestAttributeNew(name, "v"), EditorInputError) << name;
  }
  // One comparison after the loop is enough: a write by any of the refused calls would show here.
  EXPECT_EQ(Manifest(), before);
}

// ---- meta-data entries

TEST_F(ManifestToolsTest, AddManifestNodeAppendsOneIndentedLine) {
  for (const char* manifest : {"game.xml", "crlf.xml"}) {
    SCOPED_TRACE(manifest);
    project.UseManifest(manifest);
    const std::string before = Manifest();
    EXPECT_EQ(tools.AddManifestNode("brevik.new.entry", "v&1"), eManifestChange::Saved);
    const LineDiff diff = DiffLines(before, Manifest());
    // An empty list means the entry was inserted between existing lines, without touching the
    // entry before it or the closing tag after it.
    EXPECT_TRUE(diff.removed.empty());
    ASSERT_EQ(diff.added.size(), 1u);
    const bool crlf = std::string(manifest) == "crlf.xml";
    // The new line takes its indent, prefix and line end from the manifest: two tabs, "a:" and
    // CRLF in one, eight spaces, "android:" and LF in the other. The ampersand is stored as an
    // entity and read back as a plain one below.
    EXPECT_EQ(diff.added[0],
              crlf ? "\t\t<meta-data a:name=\"brevik.new.entry\" a:value=\"v&amp;1\" />\r\n"
                   : "        <meta-data android:name=\"brevik.new.entry\" android:value=\"v&amp;1\" />\n");
    EXPECT_EQ(tools.FetchAndroidManifestData("brevik.new.entry"), "v&1");
  }
}

// The existence check looks for the text inside attribute values, not for an entry of exactly that
// name. AddManifestNode goes by the same rule, so a short name that is part of a longer value adds
// nothing and reports AlreadySo.
TEST_F(ManifestToolsTest, AddManifestNodeSkipsANameAnyValueContains) {
  const std::string before = Manifest();
  EXPECT_TRUE(tools.IsAttributionExists("gms.ads"));  // part of a longer value
  EXPECT_EQ(tools.AddManifestNode("gms.ads", "v"), eManifestChange::AlreadySo);
  EXPECT_FALSE(tools.IsAttributionExists("not.anywhere"));
  EXPECT_FALSE(tools.IsAttributionExists("1.4.0"));  // the root's own attributes are not below it
  EXPECT_EQ(Manifest(), before);
}

TEST_F(ManifestToolsTest, AddManifestNodeIntoAnEmptyApplication) {
  WriteBytes(project.Manifest(),
             "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
             "    <application android:label=\"x\"/>\n"
             "</manifest>\n");
  // A self-closing tag has no place for a child, so it is opened: the slash goes, the entry is put
  // one level deeper than the application, and a closing tag is added at the application's own
  // indent.
  EXPECT_EQ(tools.AddManifestNode("k", "v"), eManifestChange::Saved);
  EXPECT_EQ(Manifest(),
            "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "    <application android:label=\"x\">\n"
            "        <meta-data android:name=\"k\" android:value=\"v\" />\n"
            "    </application>\n"
            "</manifest>\n");
}

// Removal goes by the exact name and takes the whole element, children included, together with its
// lines and line ends.
TEST_F(ManifestToolsTest, RemoveManifestAttributeTakesTheEntriesWithTheirLines) {
  const std::string original = Manifest();
  ASSERT_EQ(tools.AddManifestNode("brevik.removable", "1"), eManifestChange::Saved);
  EXPECT_EQ(tools.RemoveManifestAttribute("brevik.removable"), eManifestChange::Saved);
  EXPECT_EQ(Manifest(), original) << "added and removed is the original";

  // An activity on one line, an entry over two lines, an activity with children.
  struct Case {
    const char* name;
    std::size_t linesRemoved;
  };
  // The cases run on one manifest, each on what the previous one left, so "before" is read anew
  // inside the loop.
  for (const Case& c : {Case{"com.brevik.snug.ConsentActivity", 1}, Case{"applovin.sdk.key", 2},
                        Case{"com.brevik.snug.GameActivity", 11}}) {
    SCOPED_TRACE(c.name);
    const std::string before = Manifest();
    EXPECT_EQ(tools.RemoveManifestAttribute(c.name), eManifestChange::Saved);
    const LineDiff diff = DiffLines(before, Manifest());
    // An empty added list next to the exact count shows that one unbroken block went. Had lines
    // between two removed pieces survived, DiffLines would list them as both removed and added.
    EXPECT_EQ(diff.removed.size(), c.linesRemoved);
    EXPECT_TRUE(diff.added.empty());
    EXPECT_EQ(tools.FetchAndroidManifestData(c.name), "");
  }
  // The check finds parts of values, so this also rules out a remaining longer name that contains
  // "GameActivity".
  EXPECT_FALSE(tools.IsAttributionExists("GameActivity"));
  // An entry that was not named must survive the three removals around it.
  EXPECT_EQ(tools.FetchAndroidManifestData("brevik.single.quoted"), "one");

  const std::string before = Manifest();
  // Names are plain text here too: the quote doesn't end a string and "*" is no wildcard. Each
  // finds no match, which for a removal is AlreadySo and not an error.
  for (const char* name : {"no.such.entry", "x' or '1'='1", "*"})
    EXPECT_EQ(tools.RemoveManifestAttribute(name), eManifestChange::AlreadySo) << name;
  EXPECT_EQ(Manifest(), before);
}

// ---- faults

TEST_F(ManifestToolsTest, BrokenManifestsAreClearErrorsAndStayUntouched) {
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"truncated", "<?xml version=\"1.0\"?>\n<manifest package=\"a\">\n  <application>\n"},
      {"not XML", "{\"manifest\": true}"},
      {"no application",
       "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.x\">\n</manifest>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case wrote, so the case without text really runs without a file.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(project.Manifest());
    if (c.text != nullptr) WriteBytes(project.Manifest(), c.text);
    // Chosen by the label, so the two strings must stay the same. This manifest is well-formed, so
    // the reads and the package update are not expected to throw; only the edits that need an
    // application are.
    const bool parses = std::string(c.what) == "no application";
    if (!parses) {
      EXPECT_THROW((void)tools.FetchAndroidManifestData("k"), EditorStepError);
      EXPECT_THROW((void)tools.GetAndroidManifestPackageName(), EditorStepError);
      EXPECT_THROW((void)tools.UpdateAndroidManifestPackageName("com.y"), EditorStepError);
    }
    EXPECT_THROW((void)tools.AddManifestAttributeNew("networkSecurityConfig", "v"), EditorStepError);
    EXPECT_THROW((void)tools.AddManifestNode("k", "v"), EditorStepError);
    if (c.text == nullptr) {
      // A failed edit must not create the file either. Manifest() can't be used for this case,
      // since ReadBytes throws when the file is missing.
      EXPECT_FALSE(std::filesystem::exists(project.Manifest()));
    } else {
      EXPECT_EQ(Manifest(), c.text);
    }
  }
}

TEST_F(ManifestToolsTest, ErrorsNameTheFile) {
  project.UseManifest("no-application.xml");
  try {
    (void)tools.AddManifestNode("k", "v");
    // Reached only if the call above returns normally; FAIL ends the test there.
    FAIL() << "no error";
  } catch (const EditorStepError& e) {
    // The message has to carry the full path and the missing element, so that a user can tell
    // which file to open and what it lacks.
    EXPECT_NE(std::string(e.what()).find(project.Manifest().string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("<application>"), std::string::npos) << e.what();
  }
}

}  // namespace
