// The channel view's table: the rows of the instructor's ChannelLog through the station and
// call-type filter, one column a field of the call. The names come from the class list as it
// is now, so a list opened later names the rows already read. Distress calls (alert, relay,
// acknowledgement) have a red background; when one arrives in a poll the alarm sounds once
// (not for the rows in the file at opening, nor for rows paged back).
//
// The file is read on a thread of the model's own (ChannelReader): a poll or a page back is a
// request whose rows come back as one batch and are added here, on the UI thread. At most one
// request is out at a time; a poll asked for meanwhile is left out, a page back waits for it.
// A batch of a source let go (another folder or broker chosen) is dropped on arrival.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QThread>
#include <memory>
#include <vector>

#include "instructor/class_list.h"
#include "instructor/log_rows.h"
#include "instructor/record_source.h"
#include "instructor_window/channel_reader.h"
#include "station/clock.h"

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

    // Reads the folder's exchange file from its end (when it has none yet, each poll looks
    // again). The folder is only read.
    void open_folder(const QString& folder);
    // Reads another source of the channel's records (a broker channel's) the same way;
    // `label` names it in the status. The reader keeps the source while it reads it.
    void open_source(std::shared_ptr<RecordSource> source, const QString& label);
    QString folder() const { return folder_; }
    // Asks for the new calls; false (and nothing asked) while a read is still out.
    bool poll();
    // Asks for the new calls, once more after the read still out if there is one.
    void poll_soon();
    // Asks for the block before the oldest row (after the read still out, if one is).
    void page_back();
    bool at_file_start() const;
    // A read is out.
    bool reading() const { return busy_; }
    // The state of the file in words: "" when it is read, else why not.
    QString status() const;

    void set_filter(const LogFilter& filter);
    // The class list changed: names shown anew.
    void names_changed();

    // The rows read and the stations heard; null before a folder or source is chosen.
    const LogRows* log() const { return hasSource_ ? &rows_ : nullptr; }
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
    // A read's rows are about to be added (emitted on the UI thread, before the rows change).
    void rows_about_to_arrive();
    // A read came back and its rows (`added` of them) were taken.
    void read_done(brelvan::ChannelBatch::Kind kind, qulonglong added);

  private:
    void refilter();
    void take(const ChannelBatch& batch);
    void ask_new();
    void ask_older();

    const Clock& clock_;
    const ClassList& classList_;
    AlarmSound* alarm_;
    QString folder_;
    QThread thread_;
    ChannelReader* reader_;  // on thread_; deleted once the thread has ended
    std::uint64_t generation_ = 0;
    bool hasSource_ = false;
    bool busy_ = false;        // a request of this generation is out
    bool pollWanted_ = false;  // once more when it is back
    bool backWanted_ = false;
    bool atFileStart_ = true;
    int error_ = 0;
    LogRows rows_;
    LogFilter filter_;
    std::vector<const LogRow*> shown_;
};

// A time of day in days as "hh:mm:ss".
QString time_of_day_text(double days);

}  // namespace brelvan
