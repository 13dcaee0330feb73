/*
 * Builds the German source text of the failed-save warning, has Qt translate it, and turns the
 * user's button into a FailedSaveAnswer.
 */
#include "shell/failed_save.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace brelvan {

QString failed_save_message(const ShutdownResult& result, const std::string& dataFolder) {
    QString message;
    // Locked settings do not count as lost. With both configurationSaved and logsSaved false but
    // configurationLocked true, the message names the call lists alone.
    const bool configurationLost = !result.configurationSaved && !result.configurationLocked;
    if (configurationLost && !result.logsSaved) {
        // The German text is also the key of its translation: changing a word here loses the
        // translation until the translation files follow.
        message = QCoreApplication::translate(
            "brelvan::FailedSave",
            "Die Einstellungen und die Anruflisten konnten nicht gespeichert werden. Der "
            "Datenträger ist vielleicht voll oder schreibgeschützt.\nDie zuletzt gespeicherten "
            "Dateien sind unverändert erhalten; die Änderungen seit dem Programmstart fehlen "
            "darin.\n\nOrdner: %1");
    } else if (configurationLost) {
        message = QCoreApplication::translate(
            "brelvan::FailedSave",
            "Die Einstellungen konnten nicht gespeichert werden. Der Datenträger ist vielleicht "
            "voll oder schreibgeschützt.\nDie zuletzt gespeicherten Dateien sind unverändert "
            "erhalten; die Änderungen seit dem Programmstart fehlen darin.\n\nOrdner: %1");
    } else {
        // This branch is also taken when nothing was lost, so call the function just after a save
        // that failed.
        message = QCoreApplication::translate(
            "brelvan::FailedSave",
            "Die Anruflisten konnten nicht gespeichert werden. Der Datenträger ist vielleicht "
            "voll oder schreibgeschützt.\nDie zuletzt gespeicherten Dateien sind unverändert "
            "erhalten; die Änderungen seit dem Programmstart fehlen darin.\n\nOrdner: %1");
    }
    // The folder is put in after translation, so the key keeps its %1.
    return message.arg(QString::fromStdString(dataFolder));
}

FailedSaveAnswer ask_after_failed_save(QWidget* parent, const ShutdownResult& result,
                                       const std::string& dataFolder) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Brelvan-Sim"),
                    failed_save_message(result, dataFolder),
                    QMessageBox::Retry | QMessageBox::Abort, parent);
    box.setObjectName(QStringLiteral("FailedSaveQuestion"));
    // Just the captions change; the buttons keep their standard identity, by which the answer is
    // read below.
    box.button(QMessageBox::Retry)
        ->setText(QCoreApplication::translate("brelvan::FailedSave", "&Wiederholen"));
    box.button(QMessageBox::Abort)
        ->setText(QCoreApplication::translate("brelvan::FailedSave", "&Ohne Speichern beenden"));
    box.setDefaultButton(QMessageBox::Retry);
    // Anything but Retry ends without saving. That includes Escape, which Qt maps to Abort as the
    // one button with the reject role.
    return box.exec() == QMessageBox::Retry ? FailedSaveAnswer::Retry
                                            : FailedSaveAnswer::EndWithoutSaving;
}

}  // namespace brelvan
