#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// A QR code of a text (error correction L) as the largest square that fits: black modules on a white
// square with a quiet zone of four modules, so it reads on any background. An empty text, or one too
// long for a code, draws nothing.
class QrCodeView : public QWidget {
  Q_OBJECT
public:
  explicit QrCodeView(QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  int side_ = 0;
  std::vector<bool> modules_;
};
