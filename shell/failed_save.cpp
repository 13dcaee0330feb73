#include "shell/failed_save.h"

#include <QMessageBox>
#include <QPushButton>

namespace brelvan {

QString failed_save_message(const ShutdownResult& result, const std::string& dataFolder) {
    QString what;
    const bool configurationLost = !result.configurationSaved && !result.configurationLocked;
    if (configurationLost && !result.logsSaved) {
        what = QStringLiteral("Die Einstellungen und die Anruflisten");
    } else if (configurationLost) {
        what = QStringLiteral("Die Einstellungen");
    } else {
        what = QStringLiteral("Die Anruflisten");
    }
    return what +
           QString::fromUtf8(
               " konnten nicht gespeichert werden. Der Datenträger ist vielleicht voll oder "
               "schreibgeschützt.\nDie zuletzt gespeicherten Dateien sind unverändert "
               "erhalten; die Änderungen seit dem Programmstart fehlen darin.\n\nOrdner: ") +
           QString::fromStdString(dataFolder);
}

FailedSaveAnswer ask_after_failed_save(QWidget* parent, const ShutdownResult& result,
                                       const std::string& dataFolder) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Brelvan-Sim"),
                    failed_save_message(result, dataFolder),
                    QMessageBox::Retry | QMessageBox::Abort, parent);
    box.setObjectName(QStringLiteral("FailedSaveQuestion"));
    box.button(QMessageBox::Retry)->setText(QStringLiteral("&Wiederholen"));
    box.button(QMessageBox::Abort)->setText(QStringLiteral("&Ohne Speichern beenden"));
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry ? FailedSaveAnswer::Retry
                                            : FailedSaveAnswer::EndWithoutSaving;
}

}  // namespace brelvan
