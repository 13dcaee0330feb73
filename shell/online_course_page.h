// The settings dialog's tab "Online-Kurs": the broker that carries the ether instead of the
// exchange folder ([Ether] of the configuration file) with "Verbindung testen". A password kept
// in the configuration file is never shown and is written back only when the user typed one;
// while one is kept there, a warning says who can read it.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "station/config_file.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelvan {

class BrokerLink;

class OnlineCoursePage final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTestLookInterval = 200;  // ms between two looks at the test's link
    static constexpr int kTestLooks = 75;          // then the test gives up (15 s)

    explicit OnlineCoursePage(QWidget* parent = nullptr);
    ~OnlineCoursePage() override;

    // The keys as the configuration file holds them now.
    void load(const EtherKeys& keys);
    // The keys as the fields hold them (the password kept when none was typed).
    EtherKeys keys() const;
    bool password_typed() const { return passwordTyped_; }
    // Whether anything differs from what load() was given.
    bool changed() const;
    // Why the fields cannot be taken (shown on the tab), or nothing: no broker, or one whose
    // settings are good.
    std::optional<QString> check();
    // Broker, Channel, User, PasswordFile, CaFile, and Password when one was typed.
    void save(IniFile& config) const;

    QLabel* test_result() const { return TestResult; }
    QPushButton* test_button() const { return TestButton; }
    QLabel* password_warning() const { return PasswordWarning; }
    const QTimer& test_timer() const { return TestTimer; }

    // Sets every text in the language now installed (also on QEvent::LanguageChange).
    void retranslate();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void start_test();
    void look_at_test();
    void end_test(std::function<QString()> result);
    void show_warning();
    void show_placeholder();
    // The test's result, made again in the new language at a switch.
    void show_result(std::function<QString()> result);

    EtherKeys loaded_;
    bool passwordTyped_ = false;
    std::unique_ptr<BrokerLink> testLink_;
    int looksLeft_ = 0;
    std::function<QString()> result_;

    QLineEdit* BrokerEdit = nullptr;
    QLineEdit* ChannelEdit = nullptr;
    QLineEdit* UserEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QLineEdit* PasswordFileEdit = nullptr;
    QLineEdit* CaFileEdit = nullptr;
    QPushButton* TestButton = nullptr;
    QLabel* TestResult = nullptr;
    QLabel* PasswordWarning = nullptr;
    QLabel* KeysError = nullptr;
    QLabel* FolderNote = nullptr;
    QLabel* FieldLabels[6] = {};
    QTimer TestTimer;
};

}  // namespace brelvan
