#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class LabeledTextField;

// The fields of one form, validated together when the form is submitted, never on their own.
class Form : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  void add(LabeledTextField* field);
  // Every field shows its message; the first invalid one comes into view. True when all are valid.
  bool validate();
  // Every field drops its message; what was typed stays.
  void reset();

private:
  QList<QPointer<LabeledTextField>> fields_;
};
