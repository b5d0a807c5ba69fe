// The baseline of the start-up benchmark: a bare Qt Widgets window built with the terminal's flags,
// which says when its first frame is painted, as the terminal does.
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (!painted_) {
      painted_ = true;
      // As the terminal tells it: on the next turn, once the frame this paint began is out.
      QTimer::singleShot(0, [] {
        std::printf("first frame painted\n");
        std::fflush(stdout);
      });
    }
  }

private:
  bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setAutoFillBackground(true);
  window.resize(1300, 720);
  window.show();
  return QApplication::exec();
}
