#include "core/domain/json/member_order.h"

#include <QSet>

#include <algorithm>

namespace {

// Reads a JSON text from left to right, never past its end. Values it only passes over are not checked:
// the texts it reads have been parsed whole before.
class JsonScanner {
public:
  explicit JsonScanner(QByteArrayView text) : text_(text) {}

  qsizetype position() const { return at_; }
  void moveTo(qsizetype position) { at_ = position; }

  // Takes `mark` after any white space, when it comes next.
  bool take(char mark) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == mark) {
      ++at_;
      return true;
    }
    return false;
  }

  // A string, its escapes decoded.
  std::optional<QString> string() {
    if (!take('"')) {
      return std::nullopt;
    }
    QString decoded;
    qsizetype run = at_;
    while (at_ < text_.size()) {
      const char next = text_[at_];
      if (next == '"') {
        decoded += QString::fromUtf8(text_.sliced(run, at_ - run));
        ++at_;
        return decoded;
      }
      if (next != '\\') {
        ++at_;
        continue;
      }
      decoded += QString::fromUtf8(text_.sliced(run, at_ - run));
      const std::optional<QChar> escaped = escape();
      if (!escaped) {
        return std::nullopt;
      }
      decoded += *escaped;
      run = at_;
    }
    return std::nullopt;
  }

  // Passes over one value of any kind, nested ones without recursion.
  bool skipValue() {
    int depth = 0;
    do {
      skipSpace();
      if (at_ >= text_.size()) {
        return false;
      }
      const char next = text_[at_];
      if (next == '"') {
        if (!string()) {
          return false;
        }
      } else if (next == '{' || next == '[') {
        ++depth;
        ++at_;
      } else if (next == '}' || next == ']') {
        if (depth == 0) {
          return false;
        }
        --depth;
        ++at_;
      } else if (next == ',' || next == ':') {
        if (depth == 0) {
          return false;
        }
        ++at_;
      } else if (!skipWord()) {
        return false;
      }
    } while (depth > 0);
    return true;
  }

private:
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) {
      ++at_;
    }
  }

  // A number, true, false or null.
  bool skipWord() {
    const qsizetype start = at_;
    while (at_ < text_.size() && !isSpace(text_[at_]) && !QByteArrayView("{}[],:\"").contains(text_[at_])) {
      ++at_;
    }
    return at_ > start;
  }

  // The escape at the backslash: one UTF-16 unit (a pair of \u escapes makes a surrogate pair).
  std::optional<QChar> escape() {
    if (at_ + 1 >= text_.size()) {
      return std::nullopt;
    }
    const char kind = text_[at_ + 1];
    at_ += 2;
    switch (kind) {
    case '"':
    case '\\':
    case '/':
      return QChar::fromLatin1(kind);
    case 'b':
      return QChar(u'\b');
    case 'f':
      return QChar(u'\f');
    case 'n':
      return QChar(u'\n');
    case 'r':
      return QChar(u'\r');
    case 't':
      return QChar(u'\t');
    case 'u': {
      if (at_ + 4 > text_.size()) {
        return std::nullopt;
      }
      bool ok = false;
      const uint unit = text_.sliced(at_, 4).toByteArray().toUInt(&ok, 16);
      at_ += 4;
      return ok ? std::optional<QChar>(QChar(static_cast<char16_t>(unit))) : std::nullopt;
    }
    default:
      return std::nullopt;
    }
  }

  QByteArrayView text_;
  qsizetype at_ = 0;
};

// A name given twice counts at its last place, whose value Qt keeps; in one pass, since a server's
// map may be large.
QStringList keptAtTheirLastPlace(const QStringList& names) {
  QSet<QString> seen;
  QStringList kept;
  for (auto name = names.crbegin(); name != names.crend(); ++name) {
    if (!seen.contains(*name)) {
      seen.insert(*name);
      kept.append(*name);
    }
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

} // namespace

std::optional<QStringList> memberOrder(QByteArrayView json, const QStringList& path) {
  JsonScanner scanner(json);
  for (qsizetype level = 0;; ++level) {
    const bool last = level == path.size();
    if (!scanner.take('{')) {
      return std::nullopt;
    }
    QStringList names;
    std::optional<qsizetype> inner;
    if (!scanner.take('}')) {
      do {
        const std::optional<QString> name = scanner.string();
        if (!name || !scanner.take(':')) {
          return std::nullopt;
        }
        if (last) {
          names.append(*name);
        } else if (*name == path.at(level)) {
          inner = scanner.position();
        }
        if (!scanner.skipValue()) {
          return std::nullopt;
        }
      } while (scanner.take(','));
      if (!scanner.take('}')) {
        return std::nullopt;
      }
    }
    if (last) {
      return keptAtTheirLastPlace(names);
    }
    if (!inner) {
      return std::nullopt;
    }
    scanner.moveTo(*inner);
  }
}
