// The preferences store tells its listeners each key whose stored value
// changes, with the value before and after, once the store has changed; writes
// that change nothing tell nobody.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using Engine::PrefsChange;
using Engine::PrefsStore;
using Engine::PrefsSubscription;
using Engine::PrefsValue;

// "-" for absent; floats by bit pattern, which is what the store keeps.
std::string Describe(const PrefsValue* value) {
  // A null pointer stands for a key that is not stored, either before its first write or after its
  // deletion.
  if (value == nullptr) return "-";
  if (const int* i = std::get_if<int>(value)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(value)) {
    char bits[16];
    // The bit pattern separates values that print or compare alike: 0.0f gives 00000000 and -0.0f
    // gives 80000000. Eight hex digits and the terminator fit the buffer.
    std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(*f)));
    return std::string("float ") + bits;
  }
  if (const std::string* s = std::get_if<std::string>(value)) return "string '" + *s + "'";
  return "unreadable";
}

std::string Describe(const PrefsChange& change) {
  // Builds an owned string, so the record stays valid after the notice and its pointers are gone.
  // Deleting an int 1 under k reads "k: int 1 -> -".
  return std::string(change.key) + ": " + Describe(change.before) + " -> " + Describe(change.after);
}

class PrefsChangeTest : public ::testing::Test {
 protected:
  // Records every notice, and checks the store already holds what it tells.
  PrefsSubscription Record(std::vector<std::string>& into) {
    // The listener keeps a reference to the vector, which must therefore outlive the returned
    // subscription. The caller has to hold on to that handle, as dropping it ends the listening.
    return m_Store.Listen([this, &into](const PrefsChange& change) {
      // A null after means the key was removed, so the store must no longer have it; otherwise it
      // must be there already.
      EXPECT_EQ(m_Store.HasKey(change.key), change.after != nullptr) << Describe(change);
      into.push_back(Describe(change));
    });
  }

  // Declared before the store because members are built in order and destroyed in reverse: the
  // directory is there when the database opens and outlasts the store.
  TempDir m_Dir{"snug-prefs-change"};
  // Any message the store passes to this callback fails the running test.
  PrefsStore m_Store{m_Dir / "prefs.sqlite", [](const std::string& message) { ADD_FAILURE() << message; }};
};

TEST_F(PrefsChangeTest, EachWriteTellsWhatChangedAndNothingWhenNothingDid) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(PrefsStore&)> before;  // done before anyone listens
    std::function<void(PrefsStore&)> write;
    // The exact notices in order; an empty list means the write must tell nobody.
    std::vector<std::string> told;
  };
  // The float rows need a comparison by bits. NaN is unequal to itself under ==, yet writing it
  // again must be silent, while 0.0f and -0.0f are equal under == and must still give a notice. A
  // change of type counts as well, even from float 1 to int 1.
  const std::vector<Case> cases = {
      {"a new int", [](PrefsStore&) {}, [](PrefsStore& s) { s.SetInt("k", 1); }, {"k: - -> int 1"}},
      {"the same int", [](PrefsStore& s) { s.SetInt("k", 1); }, [](PrefsStore& s) { s.SetInt("k", 1); }, {}},
      {"another int", [](PrefsStore& s) { s.SetInt("k", 1); }, [](PrefsStore& s) { s.SetInt("k", 2); },
       {"k: int 1 -> int 2"}},
      {"a new float", [](PrefsStore&) {}, [](PrefsStore& s) { s.SetFloat("k", 0.5f); }, {"k: - -> float 3f000000"}},
      {"the same float", [](PrefsStore& s) { s.SetFloat("k", 0.5f); }, [](PrefsStore& s) { s.SetFloat("k", 0.5f); },
       {}},
      {"NaN again", [=](PrefsStore& s) { s.SetFloat("k", nan); }, [=](PrefsStore& s) { s.SetFloat("k", nan); }, {}},
      {"zero to negative zero", [](PrefsStore& s) { s.SetFloat("k", 0.0f); },
       [](PrefsStore& s) { s.SetFloat("k", -0.0f); }, {"k: float 00000000 -> float 80000000"}},
      {"another float", [](PrefsStore& s) { s.SetFloat("k", 0.5f); }, [](PrefsStore& s) { s.SetFloat("k", 0.25f); },
       {"k: float 3f000000 -> float 3e800000"}},
      {"a new string", [](PrefsStore&) {}, [](PrefsStore& s) { s.SetString("k", "a"); }, {"k: - -> string 'a'"}},
      {"the same string", [](PrefsStore& s) { s.SetString("k", "a"); }, [](PrefsStore& s) { s.SetString("k", "a"); },
       {}},
      {"another string", [](PrefsStore& s) { s.SetString("k", "a"); }, [](PrefsStore& s) { s.SetString("k", "b"); },
       {"k: string 'a' -> string 'b'"}},
      {"an int where a float equal to it was", [](PrefsStore& s) { s.SetFloat("k", 1.0f); },
       [](PrefsStore& s) { s.SetInt("k", 1); }, {"k: float 3f800000 -> int 1"}},
      {"a string where an int was", [](PrefsStore& s) { s.SetInt("k", 1); },
       [](PrefsStore& s) { s.SetString("k", "1"); }, {"k: int 1 -> string '1'"}},
      {"a delete", [](PrefsStore& s) { s.SetInt("k", 1); }, [](PrefsStore& s) { s.DeleteKey("k"); },
       {"k: int 1 -> -"}},
      {"a delete of a missing key", [](PrefsStore& s) { s.SetInt("other", 1); },
       [](PrefsStore& s) { s.DeleteKey("k"); }, {}},
      {"delete all, in key order",
       [](PrefsStore& s) {
         // Written as c, a, b so that the expected a, b, c can come only from key order, not from
         // the order of writing.
         s.SetString("c", "x");
         s.SetInt("a", 1);
         s.SetFloat("b", 0.5f);
       },
       [](PrefsStore& s) { s.DeleteAll(); }, {"a: int 1 -> -", "b: float 3f000000 -> -", "c: string 'x' -> -"}},
      {"delete all of nothing", [](PrefsStore&) {}, [](PrefsStore& s) { s.DeleteAll(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one store, so it is emptied first. The previous row's subscription ended with
    // its scope, so nobody records these deletions.
    m_Store.DeleteAll();
    c.before(m_Store);
    std::vector<std::string> told;
    // Subscribed after the preparing writes, so those are not recorded. Being declared after told,
    // it is destroyed first and no listener is left with a dangling reference.
    const PrefsSubscription listening = Record(told);
    c.write(m_Store);
    EXPECT_EQ(told, c.told);
  }
}

TEST_F(PrefsChangeTest, ListenersRunInOrderAndOneThatLeavesIsNotCalledAgain) {
  std::vector<std::string> heard;
  // Declared ahead of the Listen calls because the listeners capture these handles by reference
  // and reset them while a notice is under way.
  PrefsSubscription first, second, third;
  first = m_Store.Listen([&](const PrefsChange&) {
    heard.push_back("first");
    first.reset();  // leaves during its own notice
  });
  second = m_Store.Listen([&](const PrefsChange&) {
    heard.push_back("second");
    third.reset();  // removes one that has not run yet in this notice
  });
  third = m_Store.Listen([&](const PrefsChange&) { heard.push_back("third"); });

  m_Store.SetInt("k", 1);
  // Only the second listener is left by now: the first removed itself, and the third was removed
  // before its turn in the first notice. That gives first, second, second, with no "third" at all.
  m_Store.SetInt("k", 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

// A listener that writes the key again is told at once; the others still get
// both notices, each with its own values intact.
TEST_F(PrefsChangeTest, AWriteFromAListenerIsToldBeforeTheRestHearTheOneBeingTold) {
  const PrefsSubscription undoing = m_Store.Listen([this](const PrefsChange& change) {
    // The null check ends the recursion: the delete made here sends its own notice back to this
    // listener, with a null after, and that one is ignored.
    if (change.after != nullptr) m_Store.DeleteKey(change.key);
  });
  std::vector<std::string> told;
  // Record would not do here. When the outer notice reaches this listener the key is already
  // deleted although after still holds a value, so its check against the store would fail.
  const PrefsSubscription recording = m_Store.Listen([&](const PrefsChange& c) { told.push_back(Describe(c)); });

  m_Store.SetString("k", std::string(64, 'v'));
  EXPECT_FALSE(m_Store.HasKey("k"));
  // The delete comes first because its notice runs to the end inside the first listener, before
  // the outer notice moves on to the second. The outer one must still carry the full string,
  // though the store has dropped it.
  EXPECT_EQ(told, (std::vector<std::string>{"k: string '" + std::string(64, 'v') + "' -> -",
                                            "k: - -> string '" + std::string(64, 'v') + "'"}));
}

TEST_F(PrefsChangeTest, ASubscriptionEndsWithItsHandleAndMayOutliveTheStore) {
  int heard = 0;
  PrefsSubscription moved;
  {
    PrefsSubscription original = m_Store.Listen([&](const PrefsChange&) { ++heard; });
    // Moving must carry the one registration along. Had the original's destruction ended it, the
    // count below would stay at 0.
    moved = std::move(original);
  }  // the moved-from handle leaves nothing behind
  m_Store.SetInt("k", 1);
  EXPECT_EQ(heard, 1);
  moved.reset();
  m_Store.SetInt("k", 2);
  EXPECT_EQ(heard, 1);

  // The optional lets the test destroy this store at a chosen point, while a subscription to it is
  // still held.
  std::optional<PrefsStore> shortLived(std::in_place, m_Dir / "other.sqlite");
  PrefsSubscription outliving = shortLived->Listen([&](const PrefsChange&) { ++heard; });
  shortLived.reset();
  outliving.reset();  // nothing left to leave
  // Neither destroying the store nor resetting the handle afterwards may call the listener, so the
  // count is unchanged.
  EXPECT_EQ(heard, 1);
}

}  // namespace
