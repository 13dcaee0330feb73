/*
 * Edits a copy of the class list as text cells; the list given to the constructor is only read.
 * Each change of a cell and each row added or removed leads to check(), which sets the message,
 * valid_ and the OK button together. After OK the caller gets the result from list(), which reads
 * the cells through the same text_of as the check.
 */
#include "instructor_window/class_list_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace brelvan {

ClassListDialog::ClassListDialog(const ClassList& list, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Klassenliste"));
    table_ = new QTableWidget(0, 3, this);
    table_->setHorizontalHeaderLabels({tr("MMSI"), tr("Name"), tr("Platz")});
    table_->horizontalHeader()->setStretchLastSection(true);
    for (const ClassStation& s : list.stations()) {
        const int r = table_->rowCount();
        table_->insertRow(r);
        table_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(s.mmsi)));
        table_->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(s.name)));
        table_->setItem(r, 2, new QTableWidgetItem(QString::fromUtf8(s.seat)));
    }
    auto* add = new QPushButton(tr("&Hinzufügen"), this);
    auto* remove = new QPushButton(tr("&Entfernen"), this);
    message_ = new QLabel(this);
    message_->setStyleSheet(QStringLiteral("color: #b71c1c"));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(message_);
    layout->addWidget(buttons_);

    // Connected after the rows are filled in, so loading does not run check() for each cell; the
    // one call at the end covers them all.
    connect(add, &QPushButton::clicked, this, &ClassListDialog::add_row);
    connect(remove, &QPushButton::clicked, this, &ClassListDialog::remove_current_row);
    connect(table_, &QTableWidget::itemChanged, this, &ClassListDialog::check);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    check();
}

void ClassListDialog::add_row() {
    const int r = table_->rowCount();
    table_->insertRow(r);
    for (int c = 0; c < 3; ++c)
        table_->setItem(r, c, new QTableWidgetItem);
    table_->setCurrentCell(r, 0);
    // The new row's MMSI is still empty, so OK is disabled until it is filled in.
    check();
}

void ClassListDialog::remove_current_row() {
    const int r = table_->currentRow();
    if (r < 0) return;
    table_->removeRow(r);
    // Removing a row emits no itemChanged, so the check is asked for here.
    check();
}

namespace {

// A cell may have no item, which counts as empty text. Blanks around the text are dropped.
std::string text_of(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed().toStdString() : std::string();
}

}  // namespace

void ClassListDialog::check() {
    QString problem;
    std::set<std::string> seen;
    // Stops at the first bad row. If rows 1 and 2 hold the same MMSI, the second insert fails and
    // the message names row 2. An empty table is valid.
    for (int r = 0; r < table_->rowCount() && problem.isEmpty(); ++r) {
        const std::string mmsi = text_of(table_, r, 0);
        if (!is_nine_digits(mmsi)) {
            problem = tr("Zeile %1: die MMSI muss aus neun Ziffern bestehen").arg(r + 1);
        } else if (!seen.insert(mmsi).second) {
            problem = tr("Zeile %1: die MMSI %2 steht schon in der Liste")
                          .arg(r + 1)
                          .arg(QString::fromStdString(mmsi));
        }
    }
    valid_ = problem.isEmpty();
    message_->setText(problem);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid_);
}

QString ClassListDialog::message() const {
    return message_->text();
}

ClassList ClassListDialog::list() const {
    ClassList list;
    for (int r = 0; r < table_->rowCount(); ++r)
        list.add({text_of(table_, r, 0), text_of(table_, r, 1), text_of(table_, r, 2)});
    return list;
}

}  // namespace brelvan
