// "Ruf senden" through its real widgets: the fields each kind of call enables, each field
// checked as it is typed (the message beside the field, Send disabled until the call is
// whole), Send appending exactly what the command form "send" appends for the same fields,
// and a failed append told with the system's error text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <map>
#include <set>

#include "common/test_application.h"
#include "ether/ether.h"
#include "instructor_window/compose_dialog.h"
#include "instructor_window/exchange_fixture.h"

namespace brelvan {
namespace {

// The leading 00 marks kCoast as a coast station, while kAnna has the form of a ship's number. The
// cases below rest on that difference: an individual call to kAnna without a channel is refused at
// "channel", the same call to kCoast passes.
constexpr const char* kAnna = "211111110";
constexpr const char* kCoast = "002111240";

// The names that field() and message_of() take. The enabled set and the refused set are both
// gathered by walking this list, so a field left out here goes unseen by those comparisons. "call"
// is absent because it is the choice the others depend on.
const char* const kFields[] = {"from", "to",   "category", "nature", "channel",      "lat",
                               "lon",  "time", "comply",   "reason", "distress_mmsi"};

// gtest builds a new fixture for each test, so the file one test removes is not missing in the
// next. The dialogs are locals of the test bodies and are destroyed before the folder and the
// class list held here.
class ComposeDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before a test builds its dialog, as Qt ends the program when a widget is
        // constructed without a QApplication.
        test_application();
        classList.add({kCoast, "Küstenfunk", ""});
        classList.add({kAnna, "Anna", "1"});
    }
    // Types into a field as the instructor does: cleared, then key by key.
    static void type(ComposeDialog& d, const std::string& field, const std::string& text) {
        QWidget* w = d.field(field);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // keyClicks inserts at the cursor, so text left standing, such as a preset, would mix
            // with the new text.
            edit->clear();
            // One key event goes out per character, so the field also passes through its
            // half-typed states, which a single setText would skip.
            QTest::keyClicks(edit, QString::fromStdString(text));
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable()) {
                box->clearEditText();
                QTest::keyClicks(box->lineEdit(), QString::fromStdString(text));
            } else {
                // Looked up by the item's data and not by its visible text, so a test writes
                // "false" whatever label the choice shows. findData returns -1 when nothing
                // matches.
                const int at = box->findData(QString::fromStdString(text));
                // A failed ASSERT returns from this helper alone and the calling test goes on. It
                // compiles here because the helper returns void.
                ASSERT_GE(at, 0) << field << " has no choice " << text;
                box->setCurrentIndex(at);
            }
        }
    }
    // Comes before the other fields are typed, since the call decides which of them are enabled.
    static void choose_call(ComposeDialog& d, const std::string& call) { type(d, "call", call); }

    ExchangeFolder ether;
    ClassList classList;
};

TEST_F(ComposeDialogTest, EachKindOfCallEnablesTheFieldsItCarries) {
    const struct {
        const char* call;
        std::set<std::string> enabled;  // with comply = "able": no reason
    } cases[] = {
        {"individual", {"from", "to", "category", "channel"}},
        {"group", {"from", "to", "category", "channel"}},
        {"all_ships", {"from", "category", "channel"}},
        {"test", {"from", "to", "category", "channel"}},
        {"distress", {"from", "nature", "lat", "lon", "time"}},
        {"distress_ack", {"from", "nature", "lat", "lon", "time", "distress_mmsi"}},
        {"distress_relay", {"from", "to", "nature", "lat", "lon", "time", "distress_mmsi"}},
        {"individual_ack", {"from", "to", "category", "channel", "comply"}},
        {"test_ack", {"from", "to", "category", "channel"}},
        {"distress_cancel", {"from", "lat", "lon", "time"}},
    };
    // One dialog goes through all the calls in turn, so a field the previous call enabled must
    // also be switched off again: "to" is on for a group and has to go off for all_ships.
    ComposeDialog d(classList, kCoast, ether.qpath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        choose_call(d, c.call);
        std::set<std::string> enabled;
        for (const char* f : kFields) {
            if (d.field(f)->isEnabled()) enabled.insert(f);
        }
        EXPECT_EQ(enabled, c.enabled);
    }
    // Chosen again because the loop ended on distress_cancel, where "comply" is disabled. "false"
    // is the data behind the choice "unable", and picking it is what brings "reason" in.
    choose_call(d, "individual_ack");
    type(d, "comply", "false");
    EXPECT_TRUE(d.field("reason")->isEnabled()) << "a reason goes with unable";
}

TEST_F(ComposeDialogTest, EachFieldIsCheckedAsItIsTyped) {
    using Fields = std::map<std::string, std::string>;
    // A position is optional as a whole but not in part: a relay passes without one, while "lat"
    // alone draws messages at "lon" and "time". A relay with no destination is taken as one to all
    // ships, whereas an individual call needs "to". In the badly written position, "54.10 N" lacks
    // the separate minutes and 25:00 is past the end of the day, so the good longitude stays
    // without a message.
    const struct {
        const char* name;
        const char* call;
        Fields typed;
        std::set<std::string> refused;  // the fields with a message; none: Send enabled
    } cases[] = {
        {"a whole individual call", "individual", {{"to", kAnna}, {"channel", "72"}}, {}},
        {"a name picked with the MMSI",
         "individual",
         {{"to", "211111110 Anna"}, {"channel", "72"}},
         {}},
        {"eight digits", "individual", {{"to", "21111111"}, {"channel", "72"}}, {"to"}},
        {"a letter in the sender",
         "individual",
         {{"from", "00211124O"}, {"to", kAnna}, {"channel", "72"}},
         {"from"}},
        {"no destination", "individual", {{"channel", "72"}}, {"to"}},
        {"a channel not in the table",
         "individual",
         {{"to", kAnna}, {"channel", "99"}},
         {"channel"}},
        {"no channel", "individual", {{"to", kAnna}}, {"channel"}},
        {"an intership channel as 1xx", "individual", {{"to", kAnna}, {"channel", "108"}}, {}},
        {"a coast station without channel", "individual", {{"to", kCoast}}, {}},
        {"a test call", "test", {{"to", kAnna}}, {}},
        {"a distress alert with position",
         "distress",
         {{"lat", "54 10.5 N"}, {"lon", "010 50.2 E"}, {"time", "10:15"}},
         {}},
        {"half a position", "distress", {{"lat", "54 10.5 N"}}, {"lon", "time"}},
        {"a position badly written",
         "distress",
         {{"lat", "54.10 N"}, {"lon", "010 50.2 E"}, {"time", "25:00"}},
         {"lat", "time"}},
        {"a relay without the station in distress", "distress_relay", {}, {"distress_mmsi"}},
        {"a relay to all ships", "distress_relay", {{"distress_mmsi", kAnna}}, {}},
        {"an acknowledgement of distress, bad MMSI",
         "distress_ack",
         {{"distress_mmsi", "12345"}},
         {"distress_mmsi"}},
        {"unable with its reason",
         "individual_ack",
         {{"to", kAnna}, {"channel", "72"}, {"comply", "false"}, {"reason", "busy"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps text from the case before out of the result. kCoast
        // fills in the sender, which is why most rows don't type "from".
        ComposeDialog d(classList, kCoast, ether.qpath());
        choose_call(d, c.call);
        // The map hands out its fields in alphabetical order, so "comply" is set before "reason"
        // is typed. The reason needs that, being enabled once the answer is "unable".
        for (const auto& [field, text] : c.typed)
            type(d, field, text);
        std::set<std::string> refused;
        for (const char* f : kFields) {
            // Disabled fields are asked too, so a message left at a field the call does not carry
            // fails the case.
            if (!d.message_of(f).isEmpty()) refused.insert(f);
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(d.send_button()->isEnabled(), c.refused.empty());
    }
}

TEST_F(ComposeDialogTest, WithoutACoastStationTheSenderMustBeGiven) {
    ComposeDialog d(ClassList(), "", ether.qpath());
    choose_call(d, "test");
    // With the destination in place, the sender is the one thing still holding Send back, so
    // typing it must both clear its message and enable the button.
    type(d, "to", kAnna);
    EXPECT_FALSE(d.message_of("from").isEmpty());
    EXPECT_FALSE(d.send_button()->isEnabled());
    type(d, "from", "211999990");
    EXPECT_TRUE(d.message_of("from").isEmpty());
    EXPECT_TRUE(d.send_button()->isEnabled());
}

TEST_F(ComposeDialogTest, SendAppendsTheBytesTheCommandFormAppendsForTheSameFields) {
    using Fields = std::map<std::string, std::string>;
    const struct {
        const char* call;
        Fields typed;
    } cases[] = {
        {"individual", {{"to", kAnna}, {"category", "safety"}, {"channel", "108"}}},
        {"group", {{"to", "021112220"}, {"channel", "72"}}},
        {"all_ships", {{"category", "urgency"}, {"channel", "16"}}},
        {"test", {{"to", kAnna}}},
        {"distress",
         {{"nature", "flooding"}, {"lat", "54 10.5 N"}, {"lon", "010 50.2 E"}, {"time", "10:15"}}},
        {"distress_ack", {{"distress_mmsi", kAnna}, {"nature", "sinking"}}},
        {"distress_relay", {{"to", kAnna}, {"distress_mmsi", "211222220"}, {"nature", "fire"}}},
        {"individual_ack",
         {{"to", kAnna}, {"channel", "72"}, {"comply", "false"}, {"reason", "busy"}}},
        {"test_ack", {{"to", kAnna}}},
        {"distress_cancel",
         {{"from", "211222220"}, {"lat", "54 10.5 N"}, {"lon", "010 50.2 E"}, {"time", "10:15"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Two separate folders let the files be compared as they stand, each holding what one side
        // appended.
        ExchangeFolder window;   // the dialog's folder
        ExchangeFolder command;  // the command form's
        ComposeDialog d(classList, kCoast, window.qpath());
        // Set up before the click, as a spy records just the signals emitted after it is
        // connected.
        QSignalSpy sent(&d, &ComposeDialog::sent);
        choose_call(d, c.call);
        CallForm form;
        form.call = c.call;
        for (const auto& [field, text] : c.typed) {
            type(d, field, text);
            // A name not listed in this chain ends up in distressMmsi, so a case with a further
            // field needs its own branch here. Fields that are not typed stay unset in the form,
            // and the sender then comes from the kCoast given to compose_call.
            std::optional<std::string>* slot = field == "from"       ? &form.from
                                               : field == "to"       ? &form.to
                                               : field == "category" ? &form.category
                                               : field == "nature"   ? &form.nature
                                               : field == "channel"  ? &form.channel
                                               : field == "lat"      ? &form.lat
                                               : field == "lon"      ? &form.lon
                                               : field == "time"     ? &form.time
                                               : field == "comply"   ? &form.comply
                                               : field == "reason"   ? &form.reason
                                                                     : &form.distressMmsi;
            *slot = text;
        }
        // The combo boxes always hold a choice: the command form is given the same.
        if (d.field("category")->isEnabled() && !form.category) form.category = "routine";
        if (d.field("nature")->isEnabled() && !form.nature) form.nature = "undesignated";
        if (d.field("comply")->isEnabled() && !form.comply) form.comply = "true";
        // Checked before the click, because a disabled button ignores the mouse and the case would
        // then fail further down with less to go on.
        ASSERT_TRUE(d.send_button()->isEnabled()) << d.send_error().toStdString();
        QTest::mouseClick(d.send_button(), Qt::LeftButton);
        EXPECT_EQ(sent.count(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);

        const ComposedCall composed = compose_call(form, kCoast);
        // Has to hold before the record is dereferenced for the append.
        ASSERT_TRUE(composed.record);
        Station station;
        station.exchangeDirectory = command.folder.str();
        ASSERT_EQ(append_record(station, *composed.record), 0);
        const std::vector<char> bytes = file_bytes(window.file);
        // Equality alone would also hold for two empty files. The size proves that one click
        // appended one record and no more.
        EXPECT_EQ(bytes.size(), kEtherRecordSize);
        EXPECT_EQ(bytes, file_bytes(command.file));
    }
}

TEST_F(ComposeDialogTest, AFailedAppendIsShownWithTheSystemsErrorText) {
    std::filesystem::remove(ether.file);  // the copies make the file; the instructor never does
    ComposeDialog d(classList, kCoast, ether.qpath());
    QSignalSpy sent(&d, &ComposeDialog::sent);
    // A dialog that was never shown is not visible either, so without this the check that it stays
    // open could not pass.
    d.show();
    choose_call(d, "test");
    type(d, "to", kAnna);
    QTest::mouseClick(d.send_button(), Qt::LeftButton);
    EXPECT_EQ(sent.count(), 0);
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    // strerror returns bytes in the locale's encoding, hence fromLocal8Bit. The test looks for the
    // text within the message, which leaves the dialog free to put its own words around it.
    EXPECT_TRUE(d.send_error().contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << d.send_error().toStdString();
    EXPECT_FALSE(std::filesystem::exists(ether.file));
}

TEST_F(ComposeDialogTest, TheAccessKeysAreUnique) {
    ComposeDialog d(classList, kCoast, ether.qpath());
    // Keeps the text with its key, so that a clash can name both partners.
    std::map<QChar, QString> keys;
    QStringList texts;
    // findChildren searches the whole tree below the dialog, so labels inside nested containers
    // are covered as well.
    for (const QLabel* label : d.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : d.findChildren<QPushButton*>())
        texts << button->text();
    int withKey = 0;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Skips texts without a marker, and a marker at the very end, which has no letter after it
        // to read.
        if (at < 0 || at + 1 >= text.size()) continue;
        ++withKey;
        // Alt+S and Alt+s are the same shortcut, so the letters are compared in lower case.
        const QChar key = text.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key))
            << text.toStdString() << " and " << keys[key].toStdString() << " share a key";
        keys[key] = text;
    }
    // Thirteen is the eleven names in kFields, the kind of call and the Send button. Without this
    // floor the loop would also pass if no text had a key.
    EXPECT_GE(withKey, 13) << "every field and Senden";
}

TEST_F(ComposeDialogTest, ThePrefillSetsTheFields) {
    CallForm f;
    f.call = "individual_ack";
    f.to = kAnna;
    f.channel = "72";
    // "unable" and "false" are two spellings of one answer: prefill takes this one, form() gives
    // back the other.
    f.comply = "unable";
    f.reason = "no_operator";
    ComposeDialog d(classList, kCoast, ether.qpath());
    // The form has no sender, and prefill must leave the preset one alone rather than blank it.
    d.prefill(f);
    const CallForm read = d.form();
    EXPECT_EQ(read.call, "individual_ack");
    EXPECT_EQ(read.from, kCoast) << "the course's coast station";
    EXPECT_EQ(read.to, kAnna);
    EXPECT_EQ(read.comply, "false");
    EXPECT_EQ(read.reason, "no_operator");
    EXPECT_TRUE(d.send_button()->isEnabled());
    // Anna is the second station added in SetUp, hence index 1. The entry shows number and name,
    // while form() gave the bare number.
    EXPECT_EQ(qobject_cast<QComboBox*>(d.field("to"))->itemText(1), "211111110 Anna")
        << "the class list's names to pick from";
}

}  // namespace
}  // namespace brelvan
