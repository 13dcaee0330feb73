// The channel view's table: the rows of the instructor's ChannelLog through the station and
// call-type filter, one column a field of the call. The names come from the class list as it
// is now, so a list opened later names the rows already read. Distress calls (alert, relay,
// acknowledgement) have a red background; when one arrives in a poll the alarm sounds once
// (not for the rows in the file at opening, nor for rows paged back).
//
// The file is read on the UI thread: a poll reads the file's size and only the records new
// since the last poll, and a page back one block of 256 records, so the reads are as short as
// the program's own 10-ms reception poll of the same file.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

#include "instructor/channel_log.h"
#include "instructor/class_list.h"

namespace brelvan {

class AlarmSound;

class ChannelModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Time, From, To, Type, Category, Nature, Channel, Position, Ack, ColumnCount };

    // `alarm` may be null (silent); `classList` must outlive the model.
    ChannelModel(const Clock& clock, const ClassList& classList, AlarmSound* alarm,
                 QObject* parent = nullptr);
    ~ChannelModel() override;

    // Reads the folder's exchange file from its end; false when it has none yet (then each
    // poll looks again). The folder is only read.
    bool open_folder(const QString& folder);
    // Reads another source of the channel's records (a broker channel's) the same way;
    // `label` names it in the status. The model keeps the source while it reads it.
    bool open_source(std::shared_ptr<RecordSource> source, const QString& label);
    QString folder() const { return folder_; }
    // Takes the new calls; the number of rows added to the log.
    std::size_t poll();
    // Reads the block before the oldest row; the number of rows added in front.
    std::size_t page_back();
    bool at_file_start() const;
    // The state of the file in words: "" when it is read, else why not.
    QString status() const;

    void set_filter(const LogFilter& filter);
    // The class list changed: names shown anew.
    void names_changed();

    const ChannelLog* log() const { return log_.get(); }
    const LogRow* row_at(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A row's text in a column, as shown.
    QString cell(const LogRow& row, int column) const;

  signals:
    // New calls read in a poll (not the damaged ones), oldest first.
    void calls_arrived(const std::vector<brelvan::EtherRecord>& calls);
    // The rows changed (read, paged back, filtered, renamed).
    void rows_changed();

  private:
    void refilter();

    const Clock& clock_;
    const ClassList& classList_;
    AlarmSound* alarm_;
    QString folder_;
    std::shared_ptr<RecordSource> source_;
    std::unique_ptr<ChannelLog> log_;
    LogFilter filter_;
    std::vector<const LogRow*> shown_;
};

// A time of day in days as "hh:mm:ss".
QString time_of_day_text(double days);

}  // namespace brelvan
