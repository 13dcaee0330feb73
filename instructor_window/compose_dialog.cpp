/*
 * Lets the instructor put one call together field by field and sends it. The widgets are the sole
 * store of what was typed: a change in one of them runs update(), which enables the fields the
 * chosen kind carries, reads the widgets back through form(), has compose_call check the result
 * and spreads the errors over the message labels. The outcome stays in composed_, and the send
 * button is enabled while it holds a record. send() composes once more, then hands the record to
 * the sender set, or else appends it in the exchange folder.
 */
#include "instructor_window/compose_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "ether/ether.h"
#include "exercise/call_kind.h"
#include "instructor_window/field_messages.h"

namespace brelvan {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString word(std::string_view w) {
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

// The order here is the order in the list. The first entry is also the kind a new dialog starts
// with, since a combo box selects the first item added to it.
constexpr CallKind kKinds[] = {
    CallKind::Individual,     CallKind::Group,         CallKind::AllShips,
    CallKind::Test,           CallKind::Distress,      CallKind::DistressAck,
    CallKind::DistressRelay,  CallKind::IndividualAck, CallKind::TestAck,
    CallKind::DistressCancel,
};
constexpr const char* kCategories[] = {"routine", "safety", "urgency", "distress"};
constexpr const char* kNatures[] = {"undesignated", "fire",      "flooding",      "collision",
                                    "grounding",    "capsizing", "sinking",       "adrift",
                                    "abandoning",   "piracy",    "man_overboard", "epirb"};
constexpr const char* kReasons[] = {"no_reason_given",      "congestion",        "busy",
                                    "queue_indication",     "station_barred",    "no_operator",
                                    "operator_unavailable", "equipment_disable", "channel_unable",
                                    "mode_unable"};

// Kinds without a single destination: update() disables the "to" field for them, and form() then
// leaves it out. A distress relay is not among them, so its destination stays open for input.
bool to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

// A disabled field counts as absent even when it still holds text. So text typed for one kind of
// call survives a change of kind in the widget without getting into the new call. Blanks alone
// count as absent too.
std::optional<std::string> text_of(const QLineEdit* edit) {
    if (!edit->isEnabled()) return std::nullopt;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// Reads the item's data, not the text shown, which may be translated. An item with empty data,
// such as the first one of the reason box, means that no choice was made.
std::optional<std::string> choice_of(const QComboBox* box) {
    if (!box->isEnabled()) return std::nullopt;
    const QString data = box->currentData().toString();
    if (data.isEmpty()) return std::nullopt;
    return data.toStdString();
}

// An absent value, or one the box has no item for, leaves the selection as it was.
void choose(QComboBox* box, const std::optional<std::string>& value) {
    if (!value) return;
    const int at = box->findData(QString::fromStdString(*value));
    if (at >= 0) box->setCurrentIndex(at);
}

}  // namespace

// Accepts a list entry as well as a bare number: "211999990 Anna" and " 211999990" both give
// "211999990". Text without a space is returned whole, and nothing is checked here; that is left
// to compose_call.
std::string mmsi_of_choice(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    return (space < 0 ? t : t.left(space)).toStdString();
}

// The class list is held by reference and must outlive the dialog's use of it. Its stations are
// copied into the "to" box once, here, so a dialog already open does not show later changes to the
// list.
ComposeDialog::ComposeDialog(const ClassList& classList, std::string coastStation,
                             QString exchangeFolder, QWidget* parent)
    : QDialog(parent),
      classList_(classList),
      coastStation_(std::move(coastStation)),
      folder_(std::move(exchangeFolder)) {
    setWindowTitle(tr("Ruf senden"));
    auto* form = new QFormLayout;

    call_ = new QComboBox(this);
    for (CallKind kind : kKinds)
        call_->addItem(word(call_kind_word(kind)), word(call_kind_word(kind)));
    from_ = new QLineEdit(this);
    from_->setText(QString::fromStdString(coastStation_));
    if (coastStation_.empty()) from_->setPlaceholderText(tr("MMSI der sendenden Station"));
    // Editable, so that a station outside the class can be called as well. NoInsert keeps typed
    // numbers from being added to the list when Enter is pressed.
    to_ = new QComboBox(this);
    to_->setEditable(true);
    to_->setInsertPolicy(QComboBox::NoInsert);
    for (const ClassStation& s : classList_.stations()) {
        // Both values go in with one arg() call, so a "%1" within a name stays as it is. Trimming
        // removes the space left behind when a station has no name.
        to_->addItem(QStringLiteral("%1 %2")
                         .arg(QString::fromStdString(s.mmsi), QString::fromUtf8(s.name))
                         .trimmed());
    }
    // The first item added became the current one. Without this reset the dialog would open with
    // the first station of the class already chosen as the destination.
    to_->setCurrentIndex(-1);
    to_->setEditText(QString());
    category_ = new QComboBox(this);
    for (const char* c : kCategories)
        category_->addItem(QString::fromLatin1(c), QString::fromLatin1(c));
    nature_ = new QComboBox(this);
    for (const char* n : kNatures)
        nature_->addItem(QString::fromLatin1(n), QString::fromLatin1(n));
    channel_ = new QLineEdit(this);
    channel_->setPlaceholderText(tr("z. B. 72 oder 16; Schiff-Schiff als 1xx (108 = 08)"));
    lat_ = new QLineEdit(this);
    lat_->setPlaceholderText(QStringLiteral("54 10.5 N"));
    lon_ = new QLineEdit(this);
    lon_->setPlaceholderText(QStringLiteral("010 50.2 E"));
    time_ = new QLineEdit(this);
    time_->setPlaceholderText(QStringLiteral("10:15"));
    comply_ = new QComboBox(this);
    // prefill() picks these two by index: 0 must stay "true" and 1 "false".
    comply_->addItem(tr("Able to comply"), QStringLiteral("true"));
    comply_->addItem(tr("Unable to comply"), QStringLiteral("false"));
    reason_ = new QComboBox(this);
    // The empty data makes choice_of() report no reason, so the call can go without one.
    reason_->addItem(tr("(kein Grund)"), QString());
    for (const char* r : kReasons)
        reason_->addItem(QString::fromLatin1(r), QString::fromLatin1(r));
    distress_ = new QLineEdit(this);

    // The names serve as object names, as keys of fields_ and messages_, and as what update()
    // compares with FieldError::field. An editor whose name differs from the core's field name
    // would get its errors in the line at the bottom instead of beside it.
    const std::pair<const char*, QWidget*> editors[] = {
        {"call", call_},         {"from", from_},     {"to", to_},
        {"category", category_}, {"nature", nature_}, {"channel", channel_},
        {"lat", lat_},           {"lon", lon_},       {"time", time_},
        {"comply", comply_},     {"reason", reason_}, {"distress_mmsi", distress_}};
    // Access keys: one letter each, "S" for Senden.
    const QString labels[] = {tr("&Rufart"),    tr("&Von"),    tr("&An"),
                              tr("Ka&tegorie"), tr("&Notart"), tr("&Kanal"),
                              tr("&Breite"),    tr("&Länge"),  tr("&Zeit (UTC)"),
                              tr("Antw&ort"),   tr("&Grund"),  tr("MMSI in S&eenot")};
    // Walks editors and labels by the same index, so the two arrays need the same length and
    // order; a new field needs an entry in both.
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        const auto [name, editor] = editors[i];
        editor->setObjectName(QString::fromLatin1(name));
        fields_[name] = editor;
        auto* message = new QLabel(this);
        message->setObjectName(QString::fromLatin1(name) + QStringLiteral("_message"));
        message->setStyleSheet(QStringLiteral("color: #b71c1c"));
        message->setWordWrap(true);
        messages_[name] = message;
        auto* row = new QHBoxLayout;
        row->addWidget(editor, 1);
        row->addWidget(message, 1);
        auto* label = new QLabel(labels[i], this);
        // The buddy makes the label's access key move the focus to the editor.
        label->setBuddy(editor);
        form->addRow(label, row);
    }

    // Takes what has no row of its own: errors of unknown fields and the text of a failed send.
    error_ = new QLabel(this);
    error_->setStyleSheet(QStringLiteral("color: #b71c1c"));
    error_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    send_ = buttons->addButton(tr("&Senden"), QDialogButtonBox::AcceptRole);
    send_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(error_);
    layout->addWidget(buttons);
    // The dialog closes only after a successful send. After a failure it stays open with its
    // fields intact, so that the call can be sent again.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (send()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the widgets are filled and the labels and the button exist. Filling a box
    // emits these signals too, and update() would otherwise run into null pointers.
    for (QComboBox* box : {call_, category_, nature_, comply_, reason_})
        connect(box, &QComboBox::currentIndexChanged, this, &ComposeDialog::update);
    // The edit text changes both on typing and on picking an entry, so this one signal covers both
    // ways.
    connect(to_, &QComboBox::editTextChanged, this, &ComposeDialog::update);
    for (QLineEdit* edit : {from_, channel_, lat_, lon_, time_, distress_})
        connect(edit, &QLineEdit::textChanged, this, &ComposeDialog::update);
    // Brings the fields, messages and button into line with the initial choice, which no signal
    // has reported.
    update();
}

// Null for a name without a row, so callers have to check before they cast or use it.
QWidget* ComposeDialog::field(const std::string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

QString ComposeDialog::message_of(const std::string& name) const {
    const auto it = messages_.find(name);
    return it == messages_.end() ? QString() : it->second->text();
}

QString ComposeDialog::send_error() const {
    return error_->text();
}

// Values are set even in fields the kind leaves disabled; they stay in the widget, but form()
// skips them. A reason given together with comply "true", for example, does not reach the call.
void ComposeDialog::prefill(const CallForm& f) {
    choose(call_, f.call);
    if (f.from) from_->setText(QString::fromStdString(*f.from));
    if (f.to) to_->setEditText(QString::fromStdString(*f.to));
    choose(category_, f.category);
    choose(nature_, f.nature);
    if (f.channel) channel_->setText(QString::fromStdString(*f.channel));
    if (f.lat) lat_->setText(QString::fromStdString(*f.lat));
    if (f.lon) lon_->setText(QString::fromStdString(*f.lon));
    if (f.time) time_->setText(QString::fromStdString(*f.time));
    if (f.comply) {
        // Both spellings of yes are taken; a different word, such as "unable" or "false", selects
        // the second entry.
        const bool able = *f.comply == "true" || *f.comply == "able";
        comply_->setCurrentIndex(able ? 0 : 1);
    }
    choose(reason_, f.reason);
    if (f.distressMmsi) distress_->setText(QString::fromStdString(*f.distressMmsi));
    // Setting a value equal to the present one emits no signal, so the state is worked out once
    // more at the end.
    update();
}

// Depends on the enabled flags that update() sets: a disabled field comes out absent. The sender's
// field is not disabled for any kind; left blank it is absent, and the coast station is passed to
// compose_call separately.
CallForm ComposeDialog::form() const {
    CallForm f;
    f.call = call_->currentData().toString().toStdString();
    f.from = text_of(from_);
    // Handled apart from the other fields because the text may carry a station's name after its
    // MMSI.
    if (to_->isEnabled()) {
        const std::string to = mmsi_of_choice(to_->currentText());
        if (!to.empty()) f.to = to;
    }
    f.category = choice_of(category_);
    f.nature = choice_of(nature_);
    f.channel = text_of(channel_);
    f.lat = text_of(lat_);
    f.lon = text_of(lon_);
    f.time = text_of(time_);
    f.comply = choice_of(comply_);
    // A reason goes with "unable" only.
    if (f.comply && *f.comply == "false") f.reason = choice_of(reason_);
    f.distressMmsi = text_of(distress_);
    return f;
}

// Hides QWidget::update(): within this class the name means checking the form, not asking for a
// repaint. The enabled flags have to be set before form() is called, since form() reads them.
void ComposeDialog::update() {
    const std::optional<CallKind> kind =
        call_kind_named(call_->currentData().toString().toStdString());
    // An unknown kind carries nothing, which disables every field but the kind and the sender.
    const std::set<std::string_view> carried =
        kind ? call_kind_fields(*kind) : std::set<std::string_view>{};
    to_->setEnabled(kind && !to_all_ships(*kind));
    category_->setEnabled(carried.contains("category"));
    nature_->setEnabled(carried.contains("nature"));
    channel_->setEnabled(carried.contains("channel"));
    // One field of the record, "position", is entered in three widgets, so they are switched
    // together.
    for (QLineEdit* e : {lat_, lon_, time_})
        e->setEnabled(carried.contains("position"));
    comply_->setEnabled(carried.contains("comply"));
    // Depends on the comply box as well, which is why a change there runs update() too.
    reason_->setEnabled(carried.contains("reason") &&
                        comply_->currentData().toString() == QStringLiteral("false"));
    distress_->setEnabled(carried.contains("distress_mmsi"));

    composed_ = compose_call(form(), coastStation_);
    for (auto& [name, label] : messages_)
        label->clear();
    QStringList others;
    for (const FieldError& e : composed_.errors) {
        const auto it = messages_.find(e.field);
        if (it != messages_.end()) {
            // Keeps the first error of a field; later ones for the same field are not shown.
            if (it->second->text().isEmpty()) it->second->setText(shown_field_message(e));
        } else {
            // No row bears this name, so the field is named in the text itself.
            others << QString::fromStdString(e.field + ": ") + shown_field_message(e);
        }
    }
    // Also wipes the message of an earlier failed send, so it disappears with the next change to a
    // field.
    error_->setText(others.join(QLatin1Char('\n')));
    send_->setEnabled(composed_.record.has_value());
}

bool ComposeDialog::send() {
    // Composes afresh, so that the record matches the widgets also when send() is called directly
    // and not through the button. It also clears the old error before a new one may be set.
    update();
    if (!composed_.record) return false;
    Station station;
    station.exchangeDirectory = folder_.toStdString();
    // Both ways give 0 for success and otherwise a system error number, which strerror turns into
    // text below. A sender, once set, takes the place of the file entirely.
    const int error =
        sender_ ? sender_(*composed_.record) : append_record(station, *composed_.record);
    if (error != 0) {
        error_->setText(tr("Der Ruf wurde nicht gesendet: %1 (Fehler %2)")
                            .arg(QString::fromLocal8Bit(std::strerror(error)))
                            .arg(error));
        return false;
    }
    // Emitted before the button's handler closes the dialog, and only for a call that went out.
    emit sent(*composed_.record);
    return true;
}

}  // namespace brelvan
