// The course tables as the results page shows them: one row a trainee and exercise, in the
// order the course database gives them, and the line each trainee's latest result makes in
// the main window's list of stations heard.
#pragma once

#include <QStandardItemModel>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "instructor/course_db.h"

namespace brelvan {

// Per trainee: MMSI, name, exercise, title, then the figures. Per exercise: exercise, title,
// MMSI, name, then the figures. Each row keeps the MMSI and the exercise's id under
// kMmsiRole and kExerciseRole of its first cell, whatever the columns show.
void fill_trainee_table(QStandardItemModel& model, const std::vector<ResultSummary>& rows);
void fill_exercise_table(QStandardItemModel& model, const std::vector<ResultSummary>& rows);

inline constexpr int kMmsiRole = Qt::UserRole + 1;
inline constexpr int kExerciseRole = Qt::UserRole + 2;

// Each trainee's latest result (by its start; of equal starts the later row):
// "<title or id>: bestanden 3/3 (2026-12-21 11:00)" or "... nicht bestanden ...".
std::map<std::string, QString> latest_results(const std::vector<ResultSummary>& rows);

}  // namespace brelvan
