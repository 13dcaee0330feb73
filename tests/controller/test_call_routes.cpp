// The routes of the DSC calls: every step's mask path from the DSC CALLS mask to the waiting
// screen, and the version rules that choose between the category and the channel step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "controller/support/calls_fixture.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// One walk through a DSC call. The keys stop at the summary because the test body sends the call
// itself, so the paths end with the SEND step and WFA although the keys lead to neither.
struct Route {
    const char* name;
    int version;
    const char* start;
    std::string keys;  // up to the summary; then soft key 4 sends
    std::vector<std::string> paths;
    std::string destination;  // of the call sent
    int callType;
};

// GoogleTest finds this overload through the namespace of its argument and prints the route's name
// when a case fails. Without it the parameter would show up as a dump of its bytes.
void PrintTo(const Route& route, std::ostream* os) {
    *os << route.name;
}

// CallsFixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test base.
class CallRoutes : public CallsFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(CallRoutes, EveryStepFromTheMenuToTheWaitingScreen) {
    const Route& route = GetParam();
    // The version has to be set before the call starts, because it decides whether a category step
    // follows the station.
    use_version(route.version);
    start(route.start);
    keys(route.keys);
    call_and_wait();

    // The whole list is compared in order, so a step left out, added or visited twice fails the
    // route. Steps that pass without a key count too: the last ENT of the version 4 individual
    // call records "M0A1TS|CHVBSC" before "M0A1TS|CHSC".
    EXPECT_EQ(paths(), route.paths);
    // Stops the test unless exactly one call went out, since the checks below read the last one
    // sent.
    ASSERT_EQ(h.host.transmissions, 1);
    EXPECT_EQ(last_sent().destination, route.destination);
    EXPECT_EQ(last_sent().callType, route.callType);
    EXPECT_EQ(last_sent().sender, h.station.ownMmsi);
    EXPECT_TRUE(h.has_text("EXIT")) << h.dump();
}

// COAST is the fourth row of the station list, below Manual Input, ALPHA and BRAVO, so three downs
// reach it.
const std::string kChooseCoast = kDown + kDown + kDown + kEnt;
// The first ENT takes Manual Input, where the list's cursor starts; the second finishes the nine
// digits.
const std::string kTypedShip = kEnt + "211234567" + kEnt;

// The ENTs after the station match the steps the route still has. An individual call to a ship
// needs two in version 5 (category, channel) and one in version 4 (channel only); the coast
// station needs one for its category, and the test call goes to its summary with none.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallRoutes,
    ::testing::Values(Route{"individual from the list, version 5",
                            5,
                            "M0A1",
                            choose_alpha() + kEnt + kEnt,
                            {"M0A1", "M0A1TS", "M0A1TSPR", "M0A1TSPR|CH", "M0A1TSPR|CHVBSC",
                             "M0A1TSPR|CHSC", "M0A1TSPR|CHSCSEND", "WFA"},
                            kAlpha,
                            CALL_INDIVIDUAL},
                      Route{"individual from the list, version 4",
                            4,
                            "M0A1",
                            choose_alpha() + kEnt,
                            {"M0A1", "M0A1TS", "M0A1TS|CH", "M0A1TS|CHVBSC", "M0A1TS|CHSC",
                             "M0A1TS|CHSCSEND", "WFA"},
                            kAlpha,
                            CALL_INDIVIDUAL},
                      Route{"individual typed by hand, version 1",
                            1,
                            "M0A1",
                            kTypedShip + kEnt + kEnt,
                            {"M0A1", "M0A1TS", "M0A1TSIM", "M0A1TSIMPR", "M0A1TSIMPR|CH",
                             "M0A1TSIMPR|CHVBSC", "M0A1TSIMPR|CHSC", "M0A1TSIMPR|CHSCSEND", "WFA"},
                            "211234567",
                            CALL_INDIVIDUAL},
                      Route{"individual to a coast station, version 6",
                            6,
                            "M0A1",
                            kChooseCoast + kEnt,
                            {"M0A1", "M0A1TS", "M0A1TSPR", "M0A1TSPRVBSC", "M0A1TSPRSC",
                             "M0A1TSPRSCSEND", "WFA"},
                            kCoast,
                            CALL_INDIVIDUAL},
                      Route{"group from the list, version 4",
                            4,
                            "M0A3",
                            choose_alpha() + kEnt,
                            {"M0A3", "M0A3TS", "M0A3TS|CH", "M0A3TS|CHVBSC", "M0A3TS|CHSC",
                             "M0A3TS|CHSCSEND", "WFA"},
                            kFleet,
                            CALL_GROUP},
                      Route{"all ships, version 2",
                            2,
                            "M0A4",
                            kEnt + kEnt,
                            {"M0A4", "M0A4PR", "M0A4PR|CH", "M0A4PR|CHVBSC", "M0A4PR|CHSC",
                             "M0A4PR|CHSCSEND", "WFA"},
                            "",
                            CALL_ALL_SHIPS},
                      Route{"test call, version 3",
                            3,
                            "M0A8",
                            choose_alpha(),
                            {"M0A8", "M0A8TS", "M0A8TSVBSC", "M0A8TSSC", "M0A8TSSCSEND", "WFA"},
                            kAlpha,
                            CALL_TEST}));

// Where a call goes after its station: the category step ("PR") or the channel step ("|CH").
struct VersionRules {
    int version;
    const char* individualFromList;
    const char* groupFromList;
    const char* groupTyped;
    const char* allShipsFirstRow;  // the first category an all-ships call offers, selected
    const char* allShipsChannel;   // where its channel step begins
};

void PrintTo(const VersionRules& rules, std::ostream* os) {
    *os << "version " << rules.version;
}

class CallVersions : public CallsFixture, public ::testing::WithParamInterface<VersionRules> {
  protected:
    // An override replaces the base SetUp, so that one is called explicitly, and first. The
    // version is then in force before a test body starts its first call.
    void SetUp() override {
        CallsFixture::SetUp();
        use_version(GetParam().version);
    }
};

TEST_P(CallVersions, IndividualAndGroupCallsGoOnByVersion) {
    const VersionRules& rules = GetParam();
    // Individual and group calls offer Routine, Safety and Urgency, Routine first; without a
    // category step they go out as Routine.
    const auto expect_categories = [this] {
        // The path tells which step was reached: version 1 stops at "M0A1TS|CH" and takes the else
        // branch, version 3 stops at "M0A1TSPR" and has its category rows checked.
        if (h.path().ends_with("PR")) {
            EXPECT_TRUE(h.has_text("Routine") && h.has_text("Safety") && h.has_text("Urgency"));
            EXPECT_TRUE(h.find_text("Routine")->inverse);
            EXPECT_FALSE(h.has_text("Distress"));
        } else {
            EXPECT_TRUE(h.has_text("CHAN:")) << "the channel step is drawn";
        }
        // Holds on both branches: the first row is already selected in the category step, and a
        // call that skips the step still needs a category.
        EXPECT_EQ(outgoing().category, CATEGORY_ROUTINE);
    };
    start("M0A1");
    keys(choose_alpha());
    EXPECT_EQ(h.path(), rules.individualFromList);
    expect_categories();

    start("M0A1");
    keys(kTypedShip);
    EXPECT_EQ(h.path(), "M0A1TSIMPR") << "a ship typed by hand always gets a category";
    expect_categories();

    start("M0A3");
    keys(choose_alpha());
    EXPECT_EQ(h.path(), rules.groupFromList);
    expect_categories();

    start("M0A3");
    // Eight digits are enough, as the group entry starts with a fixed 0: "0" and "23456780" make
    // 023456780, the MMSI of FLEET.
    keys(kEnt + "23456780" + kEnt);
    EXPECT_EQ(h.path(), rules.groupTyped);
    EXPECT_EQ(outgoing().destination, kFleet);
    expect_categories();
}

TEST_P(CallVersions, AllShipsCategoriesAndStartChannel) {
    const VersionRules& rules = GetParam();
    start("M0A4");
    // Versions whose first row is Routine must show it; in the others the list begins at Safety
    // and Routine must not be drawn at all.
    const bool routine = std::string(rules.allShipsFirstRow) == "Routine";
    EXPECT_EQ(h.has_text("Routine"), routine) << h.dump();
    ASSERT_NE(h.find_text(rules.allShipsFirstRow), nullptr);
    EXPECT_TRUE(h.find_text(rules.allShipsFirstRow)->inverse);
    EXPECT_FALSE(h.find_text("Urgency")->inverse);
    EXPECT_EQ(outgoing().category, routine ? CATEGORY_ROUTINE : CATEGORY_SAFETY);

    keys(kEnt);
    EXPECT_EQ(h.path(), "M0A4PR|CH");
    // The start channel goes with the selected category: 01 for Routine, 16 for Safety.
    EXPECT_EQ(h.text_at(88, 36), rules.allShipsChannel);
}

// Versions 4 to 6 repeat the rules of 1 to 3 in the same order, so 1 matches 4, 2 matches 5 and 3
// matches 6. Only 3 and 6 offer Routine to all ships and give a group from the list a category
// step.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallVersions,
    ::testing::Values(VersionRules{1, "M0A1TS|CH", "M0A3TS|CH", "M0A3TSIMPR", "Safety", "16"},
                      VersionRules{2, "M0A1TSPR", "M0A3TS|CH", "M0A3TSIM|CH", "Safety", "16"},
                      VersionRules{3, "M0A1TSPR", "M0A3TSPR", "M0A3TSIM|CH", "Routine", "01"},
                      VersionRules{4, "M0A1TS|CH", "M0A3TS|CH", "M0A3TSIMPR", "Safety", "16"},
                      VersionRules{5, "M0A1TSPR", "M0A3TS|CH", "M0A3TSIM|CH", "Safety", "16"},
                      VersionRules{6, "M0A1TSPR", "M0A3TSPR", "M0A3TSIM|CH", "Routine", "01"}));

// The DSC CALLS items of the calls open their first screen, with the station list at its top
// again however it was left.
TEST_F(CallsFixture, DscCallsItemsOpenTheirCalls) {
    struct Item {
        int downs;
        const char* path;
        const char* title;
    };
    use_version(4);  // no Distress Relay item, no pending acknowledgements
    for (const Item item : {Item{0, "M0A1TS", "INDIVIDUAL CALL"}, Item{1, "M0A3TS", "GROUP CALL"},
                            Item{2, "M0A4PR", "ALL SHIPS CALL"}, Item{6, "M0A8TS", "TEST CALL"}}) {
        SCOPED_TRACE(item.path);
        // An empty path and one tick bring back the channel screen, so that the MENU key below
        // starts from the same place for each item.
        h.controller.path().clear();
        h.tick();
        keys(std::string(1, KEY_MENU) + kEnt);  // root menu, DSC-Calls
        ASSERT_EQ(h.path(), "M0A");
        // The menu may open on the row used last, so nine ups first bring the cursor to the top;
        // the downs then count from the first item.
        keys(repeat(kUp, 9) + repeat(kDown, item.downs) + kEnt);
        EXPECT_EQ(h.path(), item.path);
        EXPECT_TRUE(h.has_text(item.title)) << h.dump();
        // The all-ships call has no station to choose and opens at its category, so the list check
        // is for the other three.
        if (h.path().ends_with("TS")) {
            EXPECT_TRUE(h.find_text("Manual Input")->inverse);
            // Leaves a moved cursor behind on purpose: the next call with a station list must
            // still open on Manual Input.
            keys(kDown + kExit);  // the cursor moved, then the call left
        }
    }
}

}  // namespace
}  // namespace brelvan
