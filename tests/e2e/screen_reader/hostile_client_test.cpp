// The program in a real window under Xvfb, with a private session bus and
// its accessibility bus, and this test as a client of that bus that speaks
// D-Bus itself and sends any value where a method takes one: every call is
// answered, the program stays, and nothing reaches its stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/screen_reader/bus_client.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/toolkit_log.h"
#include "support/x_session.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

// The kinds of object are shared among a few runs side by side, each with a
// program of its own.
constexpr std::size_t kShards = 3;

class HostileClient : public testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    const char* program = std::getenv("ZEPH_EXE");
    if (!program) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    for (const char* tool : {"dbus-daemon", "xdotool"})
      if (!programExists(tool)) GTEST_SKIP() << tool << " is not installed";
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    ASSERT_FALSE(bus.address().empty()) << "no session bus";
    ASSERT_FALSE(runtime.path().empty()) << "no runtime folder";
    // The program asks the session bus for the accessibility bus, which
    // starts it. A critical message of GLib or the toolkit ends the program.
    const std::string h = home.path().string();
    const int err = ::open(stderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(err, 0);
    zeph =
        Child({program, "16031973"},
              {"DISPLAY=" + x.display(), "DBUS_SESSION_BUS_ADDRESS=" + bus.address(), "LC_ALL=C.UTF-8", "LANGUAGE=C",
               "HOME=" + h, "XDG_DATA_HOME=" + h, "XDG_DATA_DIRS=" + h, "XDG_CONFIG_HOME=" + h, "XDG_CONFIG_DIRS=" + h,
               "XDG_RUNTIME_DIR=" + runtime.path(), "BROWSER=true", "G_DEBUG=fatal-criticals"},
              -1, {}, err);
    ::close(err);
    ASSERT_TRUE(zeph.started());
    client.emplace(bus.address());
    ASSERT_TRUE(client->ok()) << client->error();
    ASSERT_TRUE(waitFor([&] { return !withRole(client->walk(), "dialog").empty(); }, 30s)) << "no dialog on the bus";
  }

  std::vector<BusObject> withRole(const std::vector<BusObject>& objects, const std::string& role) {
    std::vector<BusObject> out;
    for (const BusObject& o : objects)
      if (client->roleName(o) == role) out.push_back(o);
    return out;
  }

  bool key(const char* k) {
    bool ok = false;
    runTool(x.display(), {"xdotool", "key", k}, &ok);
    return ok;
  }

  std::string stderrPath() const { return (home.path() / "stderr.txt").string(); }

  support::TempDir home{"hostile-client"};
  RuntimeDir runtime;
  XServer x;
  MessageBus bus{{"XDG_RUNTIME_DIR=" + runtime.path(), "DISPLAY=" + x.display()}};
  Child zeph;
  std::optional<BusClient> client;
};

// Every method of every interface of every object with hostile values: with
// the dialog, with the links' menu open, and on the menu's objects once
// Escape closed it, which the program still holds a while and a client may
// still ask about.
TEST_P(HostileClient, EveryCallIsAnsweredAndNothingReachesStderr) {
  const std::size_t shard = GetParam();
  // Each call after which the program said something on stderr, with what it said.
  std::vector<std::string> said;
  std::size_t saidBytes = 0;
  const auto after = [&](const std::string& call) {
    const std::string err = support::readFile(stderrPath());
    if (err.size() <= saidBytes) return;
    said.push_back(call + ":\n" + err.substr(saidBytes, 400));
    saidBytes = err.size();
  };
  int calls = 0, present = 0, kindsAsked = 0;
  // One object of each kind (its role and interfaces) is asked everything,
  // in the run its kind falls to (the kinds sorted, dealt out in turn): the
  // others of its kind are answered by the same code. Objects that went, and
  // objects that do not say their kind, are asked in every run.
  const auto probeAll = [&](const std::vector<BusObject>& objects, bool eachKindOnce = true) {
    std::vector<BusObject> asked;
    if (eachKindOnce) {
      std::map<std::string, BusObject> kinds;  // each kind's first object
      for (const BusObject& o : objects) {
        const std::string k = client->kind(o);
        if (k.empty())
          asked.push_back(o);
        else
          kinds.emplace(k, o);
      }
      std::size_t n = 0;
      for (const auto& [k, o] : kinds)
        if (n++ % kShards == shard) {
          asked.push_back(o);
          ++kindsAsked;
        }
    } else {
      asked = objects;
    }
    for (const BusObject& o : asked) {
      const BusClient::Probe p = client->probe(o, after);
      calls += p.calls;
      present += p.exists;
      ASSERT_TRUE(p.unanswered.empty()) << p.unanswered.front() << "\n" << support::readFile(stderrPath());
    }
  };

  const std::vector<BusObject> dialogObjects = client->walk();
  ASSERT_GE(dialogObjects.size(), 20u);
  ASSERT_NO_FATAL_FAILURE(probeAll(dialogObjects));

  // The menu of the two links and the chart's table of days.
  ASSERT_TRUE(key("Menu"));
  std::vector<BusObject> withMenu;
  ASSERT_TRUE(waitFor([&] { return withRole(withMenu = client->walk(), "menu item").size() == 3; }, 10s))
      << "no links' menu";
  ASSERT_NO_FATAL_FAILURE(probeAll(withMenu));
  // Still open, so that Escape closes the menu and not the dialog.
  ASSERT_EQ(withRole(client->walk(), "menu item").size(), 3u) << "the probe closed the menu";
  ASSERT_TRUE(key("Escape"));
  ASSERT_TRUE(waitFor([&] { return withRole(client->walk(), "menu item").empty(); }, 10s)) << "the menu stays";
  std::vector<BusObject> gone;
  for (const BusObject& o : withMenu)
    if (std::find(dialogObjects.begin(), dialogObjects.end(), o) == dialogObjects.end()) gone.push_back(o);
  EXPECT_FALSE(gone.empty());
  present = 0;
  ASSERT_NO_FATAL_FAILURE(probeAll(gone, false));
  EXPECT_GT(present, 0) << "none of the closed menu's objects was left to ask";
  ASSERT_NO_FATAL_FAILURE(probeAll(client->walk()));

  EXPECT_TRUE(zeph.running());
  EXPECT_GT(kindsAsked, 0) << "no kind of object fell to this run";
  EXPECT_GT(calls, 1000);
  std::printf("%d calls to %d kinds of object, answered\n", calls, kindsAsked);
  std::string all;
  for (const std::string& s : said) all += s + "\n";
  EXPECT_TRUE(said.empty()) << said.size() << " calls made the program speak on stderr:\n" << all.substr(0, 6000);
  const std::vector<std::string> complaints = support::toolkitComplaints(support::readFile(stderrPath()));
  EXPECT_TRUE(complaints.empty()) << support::complaintsText(complaints);
  // The dialog is still there, and Escape closes it as it should.
  EXPECT_EQ(withRole(client->walk(), "dialog").size(), 1u);
  ASSERT_TRUE(key("Escape"));
  EXPECT_EQ(zeph.wait(20s), 0) << support::readFile(stderrPath()).substr(0, 6000);
}

INSTANTIATE_TEST_SUITE_P(Shard, HostileClient, testing::Range<std::size_t>(0, kShards));

}  // namespace
