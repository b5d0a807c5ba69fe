/*
 * Reads the stored language anew for each attempt and replaces the header with it; an empty text
 * counts as none stored.
 */
#include "core/webapi/language_interceptor.h"

QCoro::Task<> LanguageInterceptor::onRequest(RequestOptions& options) {
  const std::optional<QString> language = co_await storage_.getValue(UserDataKeys::language);
  options.setHeader("Accept-Language",
                    language && !language->isEmpty() ? language->toUtf8() : QByteArray("en"));
}
