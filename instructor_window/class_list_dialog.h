// The class list in a small table: add, remove, change MMSI, name and seat. Each MMSI must be
// nine digits and in the list once; until every row is so, OK stays disabled and the message
// under the table says which row is wrong. Coast stations ("00…") are rows like the trainees.
#pragma once

#include <QDialog>

#include "instructor/class_list.h"

class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace brelvan {

class ClassListDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit ClassListDialog(const ClassList& list, QWidget* parent = nullptr);

    // The list as edited; meaningful while valid().
    ClassList list() const;
    bool valid() const { return valid_; }
    QString message() const;

    QTableWidget* table() const { return table_; }
    void add_row();
    void remove_current_row();

  private:
    void check();

    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    bool valid_ = true;
};

}  // namespace brelvan
