#include "instructor_window/channel_model.h"

#include <QColor>
#include <QDir>
#include <cmath>
#include <cstring>

#include "ether/ether.h"
#include "instructor_window/alarm_sound.h"

namespace brelvan {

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
    : QAbstractTableModel(parent), clock_(clock), classList_(classList), alarm_(alarm) {}

ChannelModel::~ChannelModel() = default;

bool ChannelModel::open_folder(const QString& folder) {
    const QString path =
        QDir(folder).filePath(QString::fromLatin1(kEtherFileName.data(), kEtherFileName.size()));
    return open_source(
        std::make_shared<FileRecordSource>(QDir::toNativeSeparators(path).toStdString()), folder);
}

bool ChannelModel::open_source(std::shared_ptr<RecordSource> source, const QString& label) {
    beginResetModel();
    folder_ = label;
    log_.reset();  // before the source it reads
    source_ = std::move(source);
    log_ = std::make_unique<ChannelLog>(*source_, clock_, &classList_);
    const int error = log_->open();
    shown_.clear();
    if (error == 0) shown_ = log_->filtered(filter_);
    endResetModel();
    emit rows_changed();
    return error == 0;
}

std::size_t ChannelModel::poll() {
    if (!log_) return 0;
    const std::size_t fresh = log_->poll();
    if (fresh == 0) return 0;
    const std::deque<LogRow>& rows = log_->rows();
    std::vector<EtherRecord> calls;
    bool distress = false;
    for (std::size_t i = rows.size() - fresh; i < rows.size(); ++i) {
        // Rows that were in the file when the log opened (also an open inside the poll,
        // once the file is there) have no arrival time: they are not arrivals.
        if (rows[i].damaged || !rows[i].arrivalDays) continue;
        calls.push_back(rows[i].call);
        if (rows[i].distress) distress = true;
    }
    refilter();
    if (distress && alarm_) alarm_->ring();
    if (!calls.empty()) emit calls_arrived(calls);
    return fresh;
}

std::size_t ChannelModel::page_back() {
    if (!log_) return 0;
    const std::size_t added = log_->page_back();
    if (added > 0) refilter();
    return added;
}

bool ChannelModel::at_file_start() const {
    return !log_ || log_->at_file_start();
}

QString ChannelModel::status() const {
    if (!log_) return tr("Kein Austauschordner gewählt");
    const int error = log_->last_error();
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
    if (!shown_.empty()) emit dataChanged(index(0, From), index(rowCount() - 1, To));
    emit rows_changed();
}

void ChannelModel::refilter() {
    beginResetModel();
    shown_ = log_ ? log_->filtered(filter_) : std::vector<const LogRow*>{};
    endResetModel();
    emit rows_changed();
}

const LogRow* ChannelModel::row_at(int row) const {
    if (row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
    return shown_[static_cast<std::size_t>(row)];
}

int ChannelModel::rowCount(const QModelIndex& parent) const {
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

QString ChannelModel::cell(const LogRow& row, int column) const {
    switch (column) {
        case Time:
            return row.arrivalDays ? time_of_day_text(*row.arrivalDays) : QString();
        case From:
            if (row.damaged && row.from.empty()) return QString();
            return station_text(row.from, classList_.name_of(row.from));
        case To:
            if (row.damaged && row.to.empty()) return QString();
            return station_text(row.to, classList_.name_of(row.to));
        case Type:
            return row.damaged ? tr("beschädigt") : QString::fromStdString(row.callType);
        case Category:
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
