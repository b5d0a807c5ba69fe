#include "ui/kit/inputs/form.h"

#include "ui/kit/inputs/labeled_text_field.h"

void Form::add(LabeledTextField* field) {
  fields_.append(field);
}

bool Form::validate() {
  bool valid = true;
  // Fields are validated bottom to top, so the scroll of the topmost invalid one is the last.
  for (auto field = fields_.rbegin(); field != fields_.rend(); ++field) {
    if (*field && !(*field)->validate()) {
      valid = false;
    }
  }
  return valid;
}

void Form::reset() {
  for (const QPointer<LabeledTextField>& field : fields_) {
    if (field) {
      field->clearError();
    }
  }
}
