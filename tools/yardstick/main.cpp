// brelvan-yardstick: the cost of a bare Qt Widgets program, to compare the simulator against
// in the same run. One window of the main window's standard size and nothing else; with
// --timer also one 10-ms timer whose slot does nothing, as the controller's tick runs.
//
//   brelvan-yardstick [--timer]
//
// With BRELVAN_EXIT_AT_FIRST_LCD set it ends like the simulator does then: after the first
// paint of its window it writes the milliseconds since its start to standard error and ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class BareWindow final : public QWidget {
  public:
    BareWindow(bool exitWhenDrawn, const QElapsedTimer& sinceStart)
        : exitWhenDrawn_(exitWhenDrawn), sinceStart_(sinceStart) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        if (!exitWhenDrawn_) return;
        std::fprintf(stderr, "first picture drawn after %lld ms\n",
                     static_cast<long long>(sinceStart_.elapsed()));
        std::fflush(stderr);
        std::_Exit(0);
    }

  private:
    bool exitWhenDrawn_;
    const QElapsedTimer& sinceStart_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const bool withTimer = argc > 1 && std::strcmp(argv[1], "--timer") == 0;
    const char* exitAtFirst = std::getenv("BRELVAN_EXIT_AT_FIRST_LCD");

    BareWindow window(exitAtFirst != nullptr && *exitAtFirst != '\0', sinceStart);
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.resize(593, 627);
    window.show();

    QTimer tick;
    if (withTimer) {
        tick.setInterval(10);
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, &tick, [] {});
        tick.start();
    }
    return QApplication::exec();
}
