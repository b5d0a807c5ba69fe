#pragma once

#include "core/domain/json/member_order.h"

#include <QByteArray>

// The member order of the primary resource's attributes that are objects, by attribute name, read
// from the text of a JSON:API document: its flattened form keeps them sorted by name.
MemberOrder primaryAttributeOrder(QByteArray documentText);
