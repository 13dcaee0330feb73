/*
 * Shows the calls of the chosen source in a table with two filters, beside a list of the stations
 * heard. Each timer tick asks the model for new calls, and the rows come back later through the
 * model's signals. On rows_about_to_arrive the scroll position and row count are noted while the
 * old rows still stand, rows_changed redraws what depends on the log, and read_done uses the noted
 * values to place the view. The station filter draws on both the class list and the log, and a
 * choice in either filter reaches the model through apply_filter.
 */
#include "instructor_window/channel_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "exercise/call_kind.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

// The order here is the order of the entries in the call-type filter; a kind left out could not be
// chosen there.
constexpr CallKind kKinds[] = {
    CallKind::Individual,     CallKind::Group,         CallKind::AllShips,
    CallKind::Test,           CallKind::Distress,      CallKind::DistressAck,
    CallKind::DistressRelay,  CallKind::IndividualAck, CallKind::TestAck,
    CallKind::DistressCancel,
};

}  // namespace

// Goes through the log's rows rather than the table's, so the filters do not change the text.
// Without a source the text is empty.
QString view_file_text(const ChannelModel& model) {
    QString text;
    if (!model.log()) return text;
    for (const LogRow& row : model.log()->rows()) {
        QStringList cells;
        cells << QString::number(row.index);
        // Starts at From: the Time column is left out and the row's index stands first instead, so
        // a line has nine fields, the index and From to Ack.
        for (int c = ChannelModel::From; c < ChannelModel::ColumnCount; ++c)
            cells << model.cell(row, c);
        text += cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    }
    return text;
}

ChannelView::ChannelView(const Clock& clock, const ClassList& classList, AlarmSound* alarm,
                         QWidget* parent)
    : QWidget(parent), classList_(classList), model_(clock, classList, alarm) {
    // Read once here; when the variable is unset the name is empty and write_view_file does
    // nothing.
    viewFile_ = qEnvironmentVariable("BRELVAN_INSTRUCTOR_VIEW_FILE");

    status_ = new QLabel(this);
    stationFilter_ = new QComboBox(this);
    stationFilter_->setObjectName(QStringLiteral("stationFilter"));
    kindFilter_ = new QComboBox(this);
    kindFilter_->setObjectName(QStringLiteral("kindFilter"));
    // The invalid QVariant marks the entry that sets no kind; apply_filter tells it apart with
    // isValid().
    kindFilter_->addItem(tr("Alle Rufarten"), QVariant());
    for (CallKind kind : kKinds) {
        // The word is passed with its length, so it need not end in a null character.
        kindFilter_->addItem(
            QString::fromLatin1(call_kind_word(kind).data(),
                                static_cast<qsizetype>(call_kind_word(kind).size())),
            static_cast<int>(kind));
    }
    older_ = new QPushButton(tr("Ä&ltere Rufe laden"), this);

    table_ = new QTableView(this);
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    heard_ = new QTableWidget(0, 4, this);
    heard_->setHorizontalHeaderLabels(
        {tr("MMSI"), tr("Name"), tr("Letzter Ruf"), tr("Letztes Ergebnis")});
    heard_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    heard_->verticalHeader()->hide();

    auto* filters = new QHBoxLayout;
    auto* stationLabel = new QLabel(tr("S&tation:"), this);
    stationLabel->setBuddy(stationFilter_);
    auto* kindLabel = new QLabel(tr("R&ufart:"), this);
    kindLabel->setBuddy(kindFilter_);
    filters->addWidget(stationLabel);
    filters->addWidget(stationFilter_, 1);
    filters->addWidget(kindLabel);
    filters->addWidget(kindFilter_, 1);
    filters->addWidget(older_);

    auto* split = new QSplitter(this);
    split->addWidget(table_);
    auto* heardBox = new QWidget(split);
    auto* heardLayout = new QVBoxLayout(heardBox);
    heardLayout->setContentsMargins(0, 0, 0, 0);
    heardLayout->addWidget(new QLabel(tr("Gehörte Stationen"), heardBox));
    heardLayout->addWidget(heard_);
    split->addWidget(heardBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(split, 1);
    layout->addWidget(status_);

    fill_station_filter();
    // Connected after both filters have their entries: the first entry added moves the current
    // index from -1 to 0, which would otherwise run apply_filter during construction.
    connect(stationFilter_, &QComboBox::currentIndexChanged, this, &ChannelView::apply_filter);
    connect(kindFilter_, &QComboBox::currentIndexChanged, this, &ChannelView::apply_filter);
    connect(older_, &QPushButton::clicked, this, &ChannelView::page_back);
    // Scrolled to the top by the instructor: the block before it, as with the button.
    connect(table_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        // actionTriggered comes from the user's scrolling, not from scrollTo or scrollToBottom. It
        // is emitted before value() takes the new position, so sliderPosition() is the one to
        // test.
        QScrollBar* bar = table_->verticalScrollBar();
        if (bar->sliderPosition() == bar->minimum() && !model_.at_file_start()) {
            // Deferred to the event loop so that the scroll bar finishes its move first.
            QTimer::singleShot(0, this, &ChannelView::page_back);
        }
    });
    connect(&model_, &ChannelModel::rows_changed, this, [this] {
        show_heard();
        older_->setEnabled(!model_.at_file_start());
        status_->setText(model_.status());
        write_view_file();
    });
    connect(&model_, &ChannelModel::rows_about_to_arrive, this, [this] {
        // Must be read before the rows are added: they raise the maximum, so a bar at 50 of 50
        // would no longer count as at the end. An empty table does count, its value and maximum
        // both being 0.
        const QScrollBar* bar = table_->verticalScrollBar();
        wasAtEnd_ = bar->value() == bar->maximum();
        shownBefore_ = model_.rowCount();
    });
    connect(&model_, &ChannelModel::read_done, this, &ChannelView::read_done);
    // A tick while the last read is still out is left out, not queued up.
    connect(&timer_, &QTimer::timeout, &model_, &ChannelModel::poll);
    timer_.start(1000);
}

void ChannelView::open_folder(const QString& folder) {
    model_.open_folder(folder);
    // The source's rows come later from the reader's thread; read_done fills the filter again with
    // the stations they bring.
    fill_station_filter();
}

void ChannelView::open_source(std::shared_ptr<RecordSource> source, const QString& label) {
    model_.open_source(std::move(source), label);
    fill_station_filter();
}

void ChannelView::poll() {
    model_.poll_soon();
}

void ChannelView::page_back() {
    model_.page_back();
}

void ChannelView::read_done(ChannelBatch::Kind kind, qulonglong added) {
    status_->setText(model_.status());
    // Comes before the test of `added`, so that a source opened without rows still gets its
    // station filter filled.
    if (kind == ChannelBatch::Open) {
        fill_station_filter();
        table_->scrollToBottom();
        return;
    }
    if (added == 0) return;
    fill_station_filter();
    if (kind == ChannelBatch::Older) {
        // The rows seen before stay in view: the first of them at the top.
        const int shownAdded = model_.rowCount() - shownBefore_;
        // Counts only rows that pass the filter. With 40 rows shown before and 15 of the older
        // ones passing, rowCount() is 55 and the former first row is now at index 15. If none
        // pass, the view stays where it is.
        if (shownAdded > 0)
            table_->scrollTo(model_.index(shownAdded, 0), QAbstractItemView::PositionAtTop);
    } else if (wasAtEnd_) {
        table_->scrollToBottom();
    }
}

void ChannelView::names_changed() {
    fill_station_filter();
    model_.names_changed();
}

// Results are kept by MMSI apart from the log, so one for a station not yet heard shows once that
// station is in the list. A newer result replaces the older.
void ChannelView::set_last_result(const std::string& mmsi, const QString& text) {
    results_[mmsi] = text;
    show_heard();
}

void ChannelView::apply_filter() {
    LogFilter filter;
    filter.station = stationFilter_->currentData().toString().toStdString();
    const QVariant kind = kindFilter_->currentData();
    // Without the isValid() test the "all" entry would go through toInt() as 0 and be taken for
    // the CallKind of that value.
    if (kind.isValid()) filter.kind = static_cast<CallKind>(kind.toInt());
    model_.set_filter(filter);
}

void ChannelView::fill_station_filter() {
    // A station both in the class list and heard gets one entry, and the set's order, by MMSI
    // text, is the order in the filter.
    std::set<std::string> mmsis;
    for (const ClassStation& s : classList_.stations())
        mmsis.insert(s.mmsi);
    if (model_.log()) {
        for (const auto& [mmsi, heard] : model_.log()->heard())
            mmsis.insert(mmsi);
    }
    const QString current = stationFilter_->currentData().toString();
    if (stationFilter_->count() == static_cast<int>(mmsis.size()) + 1) {
        bool same = true;
        int i = 1;
        for (const std::string& m : mmsis) {
            if (stationFilter_->itemData(i++).toString().toStdString() != m) same = false;
        }
        if (same) return;
    }
    // Clearing and refilling moves the current index; unblocked, apply_filter would run on a
    // half-filled list.
    const QSignalBlocker block(stationFilter_);
    stationFilter_->clear();
    stationFilter_->addItem(tr("Alle Stationen"), QString());
    for (const std::string& m : mmsis) {
        const std::string name = classList_.name_of(m);
        const QString text = name.empty() ? QString::fromStdString(m)
                                          : QStringLiteral("%1 %2").arg(QString::fromStdString(m),
                                                                        QString::fromUtf8(name));
        stationFilter_->addItem(text, QString::fromStdString(m));
    }
    const int at = stationFilter_->findData(current);
    stationFilter_->setCurrentIndex(at < 0 ? 0 : at);
}

// Builds the list anew each time from the log's stations, the class list's names and results_. The
// table owns its items, so setting the row count to 0 deletes the old ones.
void ChannelView::show_heard() {
    heard_->setRowCount(0);
    if (!model_.log()) return;
    int r = 0;
    heard_->setRowCount(static_cast<int>(model_.log()->heard().size()));
    for (const auto& [mmsi, station] : model_.log()->heard()) {
        QString last = QString::fromStdString(station.lastCall);
        // The time is optional; without one the last call stands alone.
        if (station.lastDays) last = time_of_day_text(*station.lastDays) + QLatin1Char(' ') + last;
        const auto result = results_.find(mmsi);
        const QString cells[] = {QString::fromStdString(mmsi),
                                 QString::fromUtf8(classList_.name_of(mmsi)), last,
                                 result == results_.end() ? QString() : result->second};
        for (int c = 0; c < 4; ++c)
            heard_->setItem(r, c, new QTableWidgetItem(cells[c]));
        ++r;
    }
}

void ChannelView::write_view_file() const {
    if (viewFile_.isEmpty()) return;
    // Held in a named variable because the string_view below only points into it.
    const QByteArray text = view_file_text(model_).toUtf8();
    replace_file(viewFile_.toStdString(), std::string_view(text.constData(), text.size()));
}

}  // namespace brelvan
