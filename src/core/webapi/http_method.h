#pragma once

#include <QByteArray>

// The exchanges the web client performs. `put` sends a body like `post`; `download` is a GET whose
// answer is written to a file.
enum class HttpMethod {
  get,
  post,
  patch,
  delete_,
  put,
  download,
};

// The verb on the wire: a download is a GET.
QByteArray methodName(HttpMethod method);
