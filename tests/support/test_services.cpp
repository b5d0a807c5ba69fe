/*
 * Only the environment depends on the given text; the other services come from their member
 * initializers.
 */
#include "support/test_services.h"

TestServices::TestServices(const QString& envText) : environment_(EnvFile::parse(envText)) {}
