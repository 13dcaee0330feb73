/*
 * Turns the database's result summaries into the rows of the two course tables and into one line
 * of text per trainee. Both tables come from the same fill routine, which changes only the order
 * of the leading four columns; the five figures after them are shared. Texts are translated while
 * filling, so a change of language shows at the next fill.
 */
#include "instructor_window/results_tables.h"

#include <QCoreApplication>
#include <QList>
#include <QStandardItem>

namespace brelvan {
namespace {

// Has to equal the context written out in each QT_TRANSLATE_NOOP, or the lookup finds no
// translation and the German text is shown.
constexpr const char* kContext = "brelvan::ResultsTables";

// A text marked with QT_TRANSLATE_NOOP in the language shown.
QString shown(const char* german) {
    return QCoreApplication::translate(kContext, german);
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// "2026-12-21T11:00:00" as "2026-12-21 11:00".
QString started_text(const std::string& started) {
    // Sixteen characters reach up to the minutes and leave the seconds out; a shorter text passes
    // uncut.
    QString shown = text(started).left(16);
    shown.replace(QLatin1Char('T'), QLatin1Char(' '));
    return shown;
}

// The order of these five cells has to match figure_headers(). Both counts are set as numbers, not
// as text, so that a sort by value would put 2 before 10.
QList<QStandardItem*> figures(const ResultSummary& r) {
    QList<QStandardItem*> cells;
    auto* attempts = new QStandardItem;
    attempts->setData(r.attempts, Qt::DisplayRole);
    auto* passed = new QStandardItem;
    passed->setData(r.passedCount, Qt::DisplayRole);
    cells << attempts << passed << new QStandardItem(started_text(r.lastStarted))
          << new QStandardItem(
                 text(r.lastScore) + QLatin1Char(' ') +
                 (r.lastPassed
                      ? shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "bestanden"))
                      : shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "nicht bestanden"))))
          << new QStandardItem(text(r.bestScore));
    return cells;
}

// The headers in the language shown when the table is filled.
QStringList figure_headers() {
    return {shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Versuche")),
            shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Bestanden")),
            shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Letzter Versuch")),
            shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Letztes Ergebnis")),
            shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Bestes Ergebnis"))};
}

// clear() removes the headers along with the rows, so they are set anew at each fill. The four
// leading headers and the four leading cells are chosen by the same flag and must be changed
// together.
void fill(QStandardItemModel& model, const std::vector<ResultSummary>& rows, bool byExercise) {
    model.clear();
    QStringList headers =
        byExercise ? QStringList{shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Übung")),
                                 shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Titel")),
                                 QStringLiteral("MMSI"), QStringLiteral("Name")}
                   : QStringList{QStringLiteral("MMSI"), QStringLiteral("Name"),
                                 shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Übung")),
                                 shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "Titel"))};
    headers << figure_headers();
    model.setHorizontalHeaderLabels(headers);
    for (const ResultSummary& r : rows) {
        QList<QStandardItem*> cells;
        if (byExercise) {
            cells << new QStandardItem(text(r.exercise)) << new QStandardItem(text(r.title))
                  << new QStandardItem(text(r.mmsi)) << new QStandardItem(text(r.name));
        } else {
            cells << new QStandardItem(text(r.mmsi)) << new QStandardItem(text(r.name))
                  << new QStandardItem(text(r.exercise)) << new QStandardItem(text(r.title));
        }
        cells << figures(r);
        for (QStandardItem* cell : cells)
            cell->setEditable(false);
        // Opening a row relies on these two values in the first cell, so they are set in both
        // layouts. The model owns the cells once the row is appended.
        cells.front()->setData(text(r.mmsi), kMmsiRole);
        cells.front()->setData(text(r.exercise), kExerciseRole);
        model.appendRow(cells);
    }
}

}  // namespace

void fill_trainee_table(QStandardItemModel& model, const std::vector<ResultSummary>& rows) {
    fill(model, rows, false);
}

void fill_exercise_table(QStandardItemModel& model, const std::vector<ResultSummary>& rows) {
    fill(model, rows, true);
}

// The starts are compared as text, which gives the order in time because the largest unit stands
// first: "2026-12-21T11:00:00" is greater than "2026-12-21T09:00:00". The pointers refer into
// rows, which does not change during the call.
std::map<std::string, QString> latest_results(const std::vector<ResultSummary>& rows) {
    std::map<std::string, const ResultSummary*> latest;
    for (const ResultSummary& r : rows) {
        // A reference to the map's own slot, null for an MMSI met for the first time, so that
        // assigning to it updates the map.
        const ResultSummary*& seen = latest[r.mmsi];
        if (seen == nullptr || r.lastStarted >= seen->lastStarted) seen = &r;
    }
    std::map<std::string, QString> out;
    for (const auto& [mmsi, r] : latest) {
        const QString name = r->title.empty() ? text(r->exercise) : text(r->title);
        out[mmsi] =
            QStringLiteral("%1: %2 %3 (%4)")
                .arg(name,
                     r->lastPassed
                         ? shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "bestanden"))
                         : shown(QT_TRANSLATE_NOOP("brelvan::ResultsTables", "nicht bestanden")),
                     text(r->lastScore), started_text(r->lastStarted));
    }
    return out;
}

}  // namespace brelvan
