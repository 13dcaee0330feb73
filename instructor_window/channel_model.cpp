/*
 * Presents the channel log as a Qt table while a reader on its own thread does the file work.
 * Opening a source, polling and paging back are queued to the reader, and each answer returns as a
 * batch to take() on the model's thread. One read request is out at a time: busy_ marks it, and
 * wishes that come meanwhile wait in flags until take() serves them. A generation number, raised
 * with each new source, sorts out late answers. The table shows filtered pointers into the stored
 * rows, so the filter runs again after the rows change.
 */
#include "instructor_window/channel_model.h"

#include <QColor>
#include <QDir>
#include <cmath>
#include <cstring>

#include "ether/ether.h"
#include "instructor_window/alarm_sound.h"

namespace brelvan {

// The fraction of the day gives the clock time: 0.5 is 43200 seconds, shown as 12:00:00. The
// remainder turns a time that rounds up to 86400 seconds into 00:00:00 instead of 24:00:00.
QString time_of_day_text(double days) {
    const double fraction = days - std::floor(days);
    const long seconds = std::lround(fraction * 86400.0) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

ChannelModel::ChannelModel(const Clock& clock, const ClassList& classList, AlarmSound* alarm,
                           QObject* parent)
    : QAbstractTableModel(parent),
      clock_(clock),
      classList_(classList),
      alarm_(alarm),
      reader_(new ChannelReader),
      rows_(&classList) {
    // A queued connection has to copy the batch between threads, which needs its type registered.
    qRegisterMetaType<ChannelBatch>();
    // The reader is created without a parent because Qt does not move an object that has one.
    reader_->moveToThread(&thread_);
    connect(reader_, &ChannelReader::batch_read, this, &ChannelModel::take, Qt::QueuedConnection);
    thread_.setObjectName(QStringLiteral("channel reader"));
    thread_.start();
}

// A read still out is waited for: the reader owns the source it is reading.
ChannelModel::~ChannelModel() {
    thread_.quit();
    thread_.wait();
    // Deleted by hand, as it has no parent, and only once its thread has ended.
    delete reader_;
}

void ChannelModel::open_folder(const QString& folder) {
    const QString path =
        QDir(folder).filePath(QString::fromLatin1(kEtherFileName.data(), kEtherFileName.size()));
    open_source(std::make_shared<FileRecordSource>(QDir::toNativeSeparators(path).toStdString()),
                folder);
}

void ChannelModel::open_source(std::shared_ptr<RecordSource> source, const QString& label) {
    beginResetModel();
    folder_ = label;
    // Batches still under way from the previous source carry the old number and are dropped in
    // take().
    ++generation_;
    hasSource_ = true;
    // The open itself counts as the request that is out, so a poll has to wait for its batch.
    busy_ = true;
    pollWanted_ = false;
    backWanted_ = false;
    // Stops paging back until the first batch tells where the reading began.
    atFileStart_ = true;
    error_ = 0;
    rows_.clear();
    shown_.clear();
    endResetModel();
    QMetaObject::invokeMethod(
        reader_,
        [reader = reader_, generation = generation_, source = std::move(source)]() mutable {
            reader->open(generation, std::move(source));
        },
        Qt::QueuedConnection);
    emit rows_changed();
}

// A poll that meets a busy reader is dropped and answers false; poll_soon() remembers it instead.
bool ChannelModel::poll() {
    if (!hasSource_ || busy_) return false;
    ask_new();
    return true;
}

void ChannelModel::poll_soon() {
    if (!hasSource_) return;
    if (busy_) {
        pollWanted_ = true;
        return;
    }
    ask_new();
}

void ChannelModel::page_back() {
    if (!hasSource_ || atFileStart_) return;
    if (busy_) {
        backWanted_ = true;
        return;
    }
    ask_older();
}

void ChannelModel::ask_new() {
    busy_ = true;
    // The clock is read here, when the request is made, and the value travels with it; the
    // reader's thread does not touch the clock.
    QMetaObject::invokeMethod(
        reader_,
        [reader = reader_, generation = generation_, arrival = clock_.now()] {
            reader->read_new(generation, arrival);
        },
        Qt::QueuedConnection);
}

void ChannelModel::ask_older() {
    busy_ = true;
    QMetaObject::invokeMethod(
        reader_, [reader = reader_, generation = generation_] { reader->read_older(generation); },
        Qt::QueuedConnection);
}

void ChannelModel::take(const ChannelBatch& batch) {
    // busy_ stays as it is, since the request to the current source is still unanswered.
    if (batch.generation != generation_) return;  // read from a source let go
    busy_ = false;
    error_ = batch.error;
    atFileStart_ = batch.atFileStart;
    const std::size_t added = batch.rows.size();
    std::vector<EtherRecord> calls;
    bool distress = false;
    // An open resets the table even when it brings no rows; an empty poll leaves the view
    // untouched.
    const bool change = added > 0 || batch.kind == ChannelBatch::Open;
    if (change) emit rows_about_to_arrive();
    switch (batch.kind) {
        case ChannelBatch::Open:
            rows_.clear();
            rows_.add_back(batch.rows);
            break;
        case ChannelBatch::New:
            // Rows that were in the file when the log opened (also an open inside the poll,
            // once the file is there) have no arrival time: they are not arrivals.
            for (const LogRow& row : batch.rows) {
                if (row.damaged || !row.arrivalDays) continue;
                calls.push_back(row.call);
                if (row.distress) distress = true;
            }
            // The poll opened the file itself, so its rows replace what was kept instead of
            // following it.
            if (batch.opened) rows_.clear();
            rows_.add_back(batch.rows);
            break;
        case ChannelBatch::Older:
            rows_.add_front(batch.rows);
            break;
    }
    // shown_ points into rows_ and must be rebuilt before the signals below let others read the
    // table.
    if (change) refilter();
    // Rings once for the batch, however many distress calls it holds.
    if (distress && alarm_) alarm_->ring();
    if (!calls.empty()) emit calls_arrived(calls);
    // Each asked for by the instructor or a send meanwhile; one request out at a time.
    const bool back = backWanted_ && !atFileStart_;
    backWanted_ = false;
    // Paging back goes first. When both are wanted, pollWanted_ stays set, and the batch of the
    // older rows then starts the poll.
    if (back) {
        ask_older();
    } else if (pollWanted_) {
        pollWanted_ = false;
        ask_new();
    }
    emit read_done(batch.kind, added);
}

bool ChannelModel::at_file_start() const {
    return !hasSource_ || atFileStart_;
}

QString ChannelModel::status() const {
    if (!hasSource_) return tr("Kein Austauschordner gewählt");
    // ENOENT gets a message of its own, as a folder without an exchange file yet is an ordinary
    // state; other numbers show the system's text.
    const int error = error_;
    if (error == 0) return QString();
    if (error == ENOENT) return tr("Noch keine Austauschdatei in %1").arg(folder_);
    return tr("Die Austauschdatei in %1 kann nicht gelesen werden: %2")
        .arg(folder_, QString::fromLocal8Bit(std::strerror(error)));
}

void ChannelModel::set_filter(const LogFilter& filter) {
    filter_ = filter;
    refilter();
}

void ChannelModel::names_changed() {
    // Only the two station columns carry names. The test for rows matters because an empty table
    // has no last index to report.
    if (!shown_.empty()) emit dataChanged(index(0, From), index(rowCount() - 1, To));
    emit rows_changed();
}

void ChannelModel::refilter() {
    beginResetModel();
    shown_ = rows_.filtered(filter_);
    endResetModel();
    emit rows_changed();
}

// Takes a row of the filtered table, not of the file, and gives null outside it, which also covers
// an invalid index.
const LogRow* ChannelModel::row_at(int row) const {
    if (row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
    return shown_[static_cast<std::size_t>(row)];
}

int ChannelModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ChannelModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

QString station_text(const std::string& mmsi, const std::string& name) {
    const QString m = QString::fromStdString(mmsi);
    if (name.empty()) return m;
    return QStringLiteral("%1 %2").arg(m, QString::fromUtf8(name));
}

}  // namespace

// Names are looked up at each call rather than taken from the row, so an edited class list shows
// as soon as names_changed() asks for a repaint.
QString ChannelModel::cell(const LogRow& row, int column) const {
    switch (column) {
        case Time:
            return row.arrivalDays ? time_of_day_text(*row.arrivalDays) : QString();
        case From:
            // decode_row leaves the sender of a damaged row empty, so the cell stays blank.
            if (row.damaged && row.from.empty()) return QString();
            return station_text(row.from, classList_.name_of(row.from));
        case To:
            if (row.damaged && row.to.empty()) return QString();
            return station_text(row.to, classList_.name_of(row.to));
        case Type:
            return row.damaged ? tr("beschädigt") : QString::fromStdString(row.callType);
        case Category:
            // A damaged row borrows columns: its reason stands under the category and its bytes in
            // hex under the position.
            return row.damaged ? QString::fromStdString(row.damage)
                               : QString::fromStdString(row.category);
        case Nature:
            return row.damaged ? QString() : QString::fromStdString(row.nature);
        case Channel:
            return row.damaged ? QString() : QString::fromStdString(row.channel);
        case Position:
            return row.damaged ? QString::fromStdString(row.hex)
                               : QString::fromStdString(row.position);
        case Ack:
            return row.damaged ? QString() : QString::fromStdString(row.acknowledgement);
        default:
            return QString();
    }
}

QVariant ChannelModel::data(const QModelIndex& index, int role) const {
    const LogRow* row = row_at(index.row());
    if (!row || index.column() < 0 || index.column() >= ColumnCount) return {};
    switch (role) {
        case Qt::DisplayRole:
            return cell(*row, index.column());
        case Qt::ToolTipRole:
            if (row->damaged) return QString::fromStdString(row->damage);
            return {};
        case Qt::BackgroundRole:
            // Dark red with white text marks an intact distress row; a damaged one is light grey
            // and keeps the default text colour.
            if (row->distress && !row->damaged) return QColor(0xb7, 0x1c, 0x1c);
            if (row->damaged) return QColor(0xee, 0xee, 0xee);
            return {};
        case Qt::ForegroundRole:
            if (row->distress && !row->damaged) return QColor(Qt::white);
            return {};
        default:
            return {};
    }
}

QVariant ChannelModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column headings have text; row headers get none.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    switch (section) {
        case Time:
            return tr("Zeit");
        case From:
            return tr("Von");
        case To:
            return tr("An");
        case Type:
            return tr("Rufart");
        case Category:
            return tr("Kategorie");
        case Nature:
            return tr("Notart");
        case Channel:
            return tr("Kanal");
        case Position:
            return tr("Position");
        case Ack:
            return tr("Bestätigung");
        default:
            return {};
    }
}

}  // namespace brelvan
