// Multicast events: identity of handlers, order, changes during a raise and
// faulty handlers.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestKit.h"

namespace {

using Engine::Delegate;
using Engine::Event;
using Strings = std::vector<std::string>;

// Both members have the same signature, so two bindings can differ in the object alone or in the
// member alone. The log is borrowed: it and the listener must outlive every raise that reaches
// them.
struct Listener {
  std::string name;
  Strings* log;
  void OnValue(int v) { log->push_back(name + ".OnValue(" + std::to_string(v) + ")"); }
  void OnOther(int v) { log->push_back(name + ".OnOther(" + std::to_string(v) + ")"); }
};

class EventTest : public ::testing::Test {
 protected:
  // Each call wraps a new closure, so two calls with one name give handlers that do not compare
  // equal. A test that removes a handler later must therefore keep the returned delegate.
  Delegate<int> Logging(const std::string& name) {
    return Delegate<int>([this, name](int v) { log.push_back(name + "(" + std::to_string(v) + ")"); });
  }

  Strings log;
  CoreTest::LogCapture capture;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
  Event<int> e;
  Listener a{"a", &log};
  e += Logging("first");
  e += Delegate<int>::Bind(&a, &Listener::OnValue);
  e += Logging("last");
  e.Raise(7);
  e(8);
  EXPECT_EQ(log, (Strings{"first(7)", "a.OnValue(7)", "last(7)", "first(8)", "a.OnValue(8)", "last(8)"}));
}

TEST_F(EventTest, RemovalIsByIdentity) {
  Listener a{"a", &log};
  Listener b{"b", &log};
  const auto member = Delegate<int>::Bind(&a, &Listener::OnValue);
  // The delegate gets its identity when the lambda is wrapped here, and the copy below shares it.
  const Delegate<int> lambda = [this](int) { log.push_back("lambda"); };
  const Delegate<int> copyOfLambda = lambda;
  // Left unwrapped on purpose: the table wraps this one closure twice, and the two resulting
  // delegates must still differ.
  const auto sameBody = [this](int) { log.push_back("lambda"); };

  // Which delegates are equal, seen through -= on an event holding `held`.
  struct Case {
    const char* name;
    Delegate<int> held;
    Delegate<int> removed;
    bool removes;
  };
  // Member bindings compare by object and member, so binding afresh still matches. Wrapped lambdas
  // match only through copies of one delegate.
  const std::vector<Case> cases{
      {"the same member of the same object, bound again", member, Delegate<int>::Bind(&a, &Listener::OnValue), true},
      {"the same member of another object", member, Delegate<int>::Bind(&b, &Listener::OnValue), false},
      {"another member of the same object", member, Delegate<int>::Bind(&a, &Listener::OnOther), false},
      {"a copy of the lambda delegate", lambda, copyOfLambda, true},
      {"the lambda delegate itself", lambda, lambda, true},
      {"a new delegate from an equal lambda", Delegate<int>(sameBody), Delegate<int>(sameBody), false},
      {"a member binding for a lambda delegate", lambda, member, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Event<int> e;
    e += c.held;
    // Contains and -= must agree on equality, so the same expectation drives both checks.
    EXPECT_TRUE(e.Contains(c.removed) == c.removes);
    e -= c.removed;
    EXPECT_EQ(e.Count(), c.removes ? 0u : 1u);
  }
}

TEST_F(EventTest, MinusRemovesOnlyTheLastEqualHandler) {
  Event<int> e;
  const auto h = Logging("h");
  e += h;
  e += Logging("g");
  e += h;
  // The list is h, g, h. Dropping the last h leaves h, g, while dropping the first would leave g,
  // h, so the logged order shows which one went.
  e -= h;
  e.Raise(1);
  EXPECT_EQ(log, (Strings{"h(1)", "g(1)"}));
  e -= h;
  e -= h;  // none left: nothing happens
  log.clear();
  e.Raise(2);
  EXPECT_EQ(log, (Strings{"g(2)"}));
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsNotCalled) {
  Event<int> e;
  const auto second = Logging("second");
  // Declared before it is assigned because the lambda captures it by reference in order to remove
  // itself. The event stores its own copy, which still equals this one.
  Delegate<int> first;
  first = [&](int) {
    log.push_back("first");
    e -= second;
    e -= first;  // removing itself while it runs
  };
  e += first;
  e += second;
  e += Logging("third");
  // The handler removes both its successor and itself, yet the walk must still reach "third"
  // without skipping or repeating an entry.
  e.Raise(1);
  EXPECT_EQ(log, (Strings{"first", "third(1)"}));
  log.clear();
  e.Raise(2);
  EXPECT_EQ(log, (Strings{"third(2)"}));
}

TEST_F(EventTest, AHandlerAddedDuringARaiseWaitsForTheNextRaise) {
  Event<int> e;
  const auto late = Logging("late");
  bool added = false;
  e += [&](int) {
    log.push_back("adder");
    // Without the flag the second raise would subscribe "late" again, and the list would grow with
    // each raise.
    if (!added) e += late;
    added = true;
  };
  e += Logging("old");
  e.Raise(1);
  EXPECT_EQ(log, (Strings{"adder", "old(1)"}));
  log.clear();
  e.Raise(2);
  EXPECT_EQ(log, (Strings{"adder", "old(2)", "late(2)"}));
}

TEST_F(EventTest, AddedAndRemovedWithinOneRaiseLeavesNothing) {
  Event<int> e;
  const auto passing = Logging("passing");
  // This handler runs in both raises, so an addition that outlived its removal would show up as a
  // log entry in the second raise or as a count above 1.
  e += [&](int) {
    e += passing;
    e -= passing;
  };
  e.Raise(1);
  e.Raise(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, RemovedAndAddedAgainDuringARaiseRunsOnceFromTheNextRaise) {
  Event<int> e;
  const auto again = Logging("again");
  bool swapped = false;
  e += [&](int) {
    // The swap happens only once. Repeated in each raise, it would keep replacing the entry with
    // one that has to wait, and "again" would not run in the second raise either.
    if (swapped) return;
    swapped = true;
    // The removal takes the old entry out of the current raise, and the addition makes a new entry
    // that waits. Neither runs in raise 1, so the log stays empty there.
    e -= again;
    e += again;
  };
  e += again;
  e.Raise(1);
  EXPECT_EQ(log, Strings{});
  e.Raise(2);
  EXPECT_EQ(log, (Strings{"again(2)"}));
  EXPECT_EQ(e.Count(), 2u);
}

TEST_F(EventTest, RemovalInANestedRaiseHoldsForTheOuterOne) {
  Event<int> e;
  const auto victim = Logging("victim");
  // The raised argument doubles as the nesting depth: only depth 0 raises again, which ends the
  // recursion.
  e += [&](int depth) {
    log.push_back("outer(" + std::to_string(depth) + ")");
    if (depth == 0) {
      e.Raise(1);  // the nested raise removes the victim
    } else {
      e -= victim;
    }
  };
  e += victim;
  // Raise(0) logs outer(0) and raises 1, which logs outer(1) and removes the victim. The nested
  // walk then skips the victim, and so does the outer one when it resumes.
  e.Raise(0);
  EXPECT_EQ(log, (Strings{"outer(0)", "outer(1)"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, ClearDuringARaiseStopsTheRest) {
  Event<int> e;
  e += [&](int) {
    log.push_back("clearer");
    // Clears the list while one of its own handlers is running. That handler still finishes,
    // "after" is skipped, and the second raise finds nothing to call.
    e.Clear();
  };
  e += Logging("after");
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(log, (Strings{"clearer"}));
  EXPECT_EQ(e.Count(), 0u);
}

TEST_F(EventTest, AThrowingHandlerIsReportedAndTheRestStillRun) {
  Event<int> e;
  e += Logging("before");
  e += [](int) { throw std::runtime_error("listener broke"); };
  // Not derived from std::exception, so there is no message to report. For this one only the
  // "event handler" text is checked.
  e += [](int) { throw 42; };
  e += Logging("after");
  e.Raise(3);
  EXPECT_EQ(log, (Strings{"before(3)", "after(3)"}));
  const auto errors = capture.errors();
  // An ASSERT, because the lines below index both entries and must not run with fewer.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("listener broke"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("event handler"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("event handler"), std::string::npos) << errors[1];
  // The event is not left mid-raise: changes take effect as usual.
  e += Logging("new");
  log.clear();
  e.Raise(4);
  EXPECT_EQ(log, (Strings{"before(4)", "after(4)", "new(4)"}));
}

TEST_F(EventTest, AStaticEventStartsWithOneEmptyHandler) {
  // The placeholder handler counts as a subscriber, so the count is 1 before anyone subscribes and
  // 2 after the one below.
  auto e = Event<int, const std::string&>::WithEmptyHandler();
  EXPECT_EQ(e.Count(), 1u);
  e.Raise(1, "no subscriber needed");
  std::string seen;
  e += [&](int, const std::string& text) { seen = text; };
  e.Raise(2, "seen");
  EXPECT_EQ(seen, "seen");
  EXPECT_EQ(e.Count(), 2u);
  EXPECT_TRUE(capture.errors().empty());
}

TEST_F(EventTest, EmptyDelegatesAreNotAdded) {
  Event<int> e;
  e += Delegate<int>();
  EXPECT_EQ(e.Count(), 0u);
  e.Raise(1);
  EXPECT_TRUE(capture.errors().empty());
}

// Delegates keep small callables in place and larger ones on the heap; either
// way copies run the same callable state, a mutable callable keeps its state
// between raises, and every copy's captures are freed exactly once.
TEST_F(EventTest, CallablesOfEverySizeRunKeepTheirStateAndAreFreed) {
  // The use count shows how many captures are alive. The value stays 0 and is added to the logged
  // number, so a handler that lost its capture would not print the plain argument.
  const auto token = std::make_shared<int>(0);
  struct Big {
    std::array<double, 8> padding{};
  };
  struct Case {
    const char* name;
    Delegate<int> handler;
  };
  {
    // The inner scope destroys the table, and the delegates in it, before the final use count is
    // read.
    const std::vector<Case> cases{
        {"capturing references only", [this](int v) { log.push_back("refs(" + std::to_string(v) + ")"); }},
        {"holding a shared pointer", [this, token](int v) { log.push_back("shared(" + std::to_string(v + *token) + ")"); }},
        {"too big to keep in place",
         [this, token, big = Big{}](int v) { log.push_back("big(" + std::to_string(v + *token + static_cast<int>(big.padding[7])) + ")"); }},
        {"mutable, counting its calls", [this, calls = 0](int) mutable { log.push_back("calls " + std::to_string(++calls)); }},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Event<int> e;
      // Copying and moving both keep the identity: the event holds a copy of a copy, and the moved
      // delegate is able to remove it below.
      Delegate<int> copy = c.handler;
      Delegate<int> source = c.handler;
      const Delegate<int> moved = std::move(source);
      e += copy;
      EXPECT_TRUE(e.Contains(c.handler));
      e.Raise(1);
      e.Raise(2);
      // Called directly, outside the event. For the counting callable the event's copy has reached
      // 2, while this one prints "calls 1", so each copy carries its own counter.
      moved(3);
      e -= moved;
      EXPECT_EQ(e.Count(), 0u);
    }
    EXPECT_EQ(log, (Strings{"refs(1)", "refs(2)", "refs(3)", "shared(1)", "shared(2)", "shared(3)", "big(1)", "big(2)",
                            "big(3)", "calls 1", "calls 2", "calls 1"}));
    // Shows that the captures really were held, so that the drop to 1 afterwards means something.
    EXPECT_GT(token.use_count(), 1);
  }
  EXPECT_EQ(token.use_count(), 1);  // every copy let go of its captures
}

TEST_F(EventTest, ANullFunctionMakesAnEmptyDelegate) {
  void (*none)(int) = nullptr;
  const std::function<void(int)> empty;
  EXPECT_FALSE(Delegate<int>(none));
  EXPECT_FALSE(Delegate<int>(empty));
  Event<int> e;
  // Both go through the conversion to a delegate. Had it wrapped them as non-empty, the event
  // would store a handler with nothing to call.
  e += none;
  e += empty;
  EXPECT_EQ(e.Count(), 0u);
}

// Handlers made by one lambda expression share a type, and a raise runs such
// neighbours in one go; within that run the rules hold as anywhere: a later
// handler removed is skipped, one that throws is reported, a nested raise runs
// the list as it stands.
TEST_F(EventTest, NeighboursOfOneTypeKeepEveryRuleWhenRunTogether) {
  Event<int> e;
  std::vector<Delegate<int>> handlers;
  // Keeps the closure down to a pointer and an int while still giving handlers access to the log,
  // the event and each other.
  struct Context {
    Strings* log;
    Event<int>* event;
    std::vector<Delegate<int>>* handlers;
  } context{&log, &e, &handlers};
  for (int n = 0; n < 6; ++n) {
    handlers.push_back(Delegate<int>([c = &context, n](int depth) {
      c->log->push_back(std::to_string(n));
      // Runs again in the nested raise, where handler 2 is already gone and the removal does
      // nothing.
      if (n == 1) *c->event -= (*c->handlers)[2];
      if (n == 3) throw std::runtime_error("three broke");
      // The depth check lets only the outer raise nest, otherwise handler 4 would recurse without
      // end.
      if (n == 4 && depth == 0) c->event->Raise(1);
    }));
  }
  for (const auto& h : handlers) e += h;
  e.Raise(0);
  // The outer raise logs 0, 1, 3, 4, skipping 2. Handler 4 then raises the whole list, giving 0,
  // 1, 3, 4, 5, and the outer raise ends with its own 5.
  EXPECT_EQ(log, (Strings{"0", "1", "3", "4", "0", "1", "3", "4", "5", "5"}));
  // Handler 3 throws once in each of the two raises and stays subscribed, so 5 of the 6 handlers
  // remain.
  EXPECT_EQ(capture.errors().size(), 2u);
  EXPECT_EQ(e.Count(), 5u);
}

}  // namespace
