// The "Kanal" tab: the live table of the class's calls with its filters, "Ältere Rufe laden",
// and beside it the stations heard (MMSI, name, last call, last exercise result). The file is
// polled once a second (a tick is left out while a read is still out; the reads are the
// model's reader's, on a thread of its own). When the environment names a file in
// BRELVAN_INSTRUCTOR_VIEW_FILE, every change of the rows writes the log's rows there as text lines
// (one a row, the columns separated by " | "), for the end-to-end test; the file lies outside the
// exchange folder.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "instructor_window/channel_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace brelvan {

class ChannelView final : public QWidget {
    Q_OBJECT

  public:
    ChannelView(const Clock& clock, const ClassList& classList, AlarmSound* alarm,
                QWidget* parent = nullptr);

    ChannelModel& model() { return model_; }
    void open_folder(const QString& folder);
    // A broker channel's records (ChannelModel::open_source).
    void open_source(std::shared_ptr<RecordSource> source, const QString& label);
    // Polls the file now, or once the read still out is back (the timer does it once a second).
    void poll();
    void page_back();
    // The class list changed: names and the station filter anew.
    void names_changed();
    // The last exercise result of a station, shown in the list of stations heard.
    void set_last_result(const std::string& mmsi, const QString& text);

    QComboBox* station_filter() const { return stationFilter_; }
    QComboBox* kind_filter() const { return kindFilter_; }
    QTableView* table() const { return table_; }
    QTableWidget* heard_table() const { return heard_; }
    QPushButton* older_button() const { return older_; }

  private:
    void apply_filter();
    void fill_station_filter();
    void show_heard();
    void write_view_file() const;
    void read_done(ChannelBatch::Kind kind, qulonglong added);

    const ClassList& classList_;
    ChannelModel model_;
    QTimer timer_;
    QLabel* status_ = nullptr;
    QComboBox* stationFilter_ = nullptr;
    QComboBox* kindFilter_ = nullptr;
    QPushButton* older_ = nullptr;
    QTableView* table_ = nullptr;
    QTableWidget* heard_ = nullptr;
    std::map<std::string, QString> results_;
    QString viewFile_;
    bool wasAtEnd_ = true;  // the table was at its end before a read's rows came
    int shownBefore_ = 0;
};

// The log's rows as the view file's lines.
QString view_file_text(const ChannelModel& model);

}  // namespace brelvan
