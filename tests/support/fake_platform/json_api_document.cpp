/*
 * Splits flat records into attributes and relationships and gathers the nested resources in one
 * included list. resource() and related() call each other, so resources at any depth of such
 * nesting land in that list. The set of seen keys spans the whole document, which is why the
 * top-level records must be marked before the first one is built.
 */
#include "support/fake_platform/json_api_document.h"

#include <QJsonArray>
#include <QSet>

namespace {

bool isResource(const QJsonValue& value) {
  const QJsonObject object = value.toObject();
  return value.isObject() && object.contains(QStringLiteral("type")) && object.contains(QStringLiteral("id"));
}

// An empty list would pass all_of, so it is ruled out first and stays an attribute, as does a list
// with even one element that is no resource.
bool isResourceList(const QJsonValue& value) {
  const QJsonArray list = value.toArray();
  return value.isArray() && !list.isEmpty() && std::all_of(list.begin(), list.end(), isResource);
}

class DocumentBuilder {
public:
  QJsonObject resource(const QJsonObject& flat) {
    QJsonObject attributes;
    QJsonObject relationships;
    for (auto it = flat.begin(); it != flat.end(); ++it) {
      if (it.key() == QStringLiteral("type") || it.key() == QStringLiteral("id")) {
        continue;
      }
      if (isResource(it.value())) {
        relationships.insert(it.key(), QJsonObject{{QStringLiteral("data"), related(it.value().toObject())}});
      } else if (isResourceList(it.value())) {
        QJsonArray linkage;
        for (const QJsonValue& element : it.value().toArray()) {
          linkage.append(related(element.toObject()));
        }
        relationships.insert(it.key(), QJsonObject{{QStringLiteral("data"), linkage}});
      } else {
        attributes.insert(it.key(), it.value());
      }
    }
    return {{QStringLiteral("type"), flat.value(QStringLiteral("type"))},
            {QStringLiteral("id"), flat.value(QStringLiteral("id"))},
            {QStringLiteral("attributes"), attributes},
            {QStringLiteral("relationships"), relationships}};
  }

  void markSeen(const QJsonObject& flat) { seen_.insert(key(flat)); }
  QJsonArray included() const { return included_; }

private:
  // Going through QVariant gives the number 7 and the text "7" the same key, such as "rooms/7".
  static QString key(const QJsonObject& flat) {
    return flat.value(QStringLiteral("type")).toString() + u'/' +
           flat.value(QStringLiteral("id")).toVariant().toString();
  }

  // The first copy of a resource is the one included; later copies are only linked, and their
  // contents are not walked. Marking comes before the recursion, so a resource nested inside
  // itself is not added again. Inner resources are appended before the one that holds them.
  QJsonObject related(const QJsonObject& flat) {
    if (!seen_.contains(key(flat))) {
      markSeen(flat);
      included_.append(resource(flat));
    }
    return {{QStringLiteral("type"), flat.value(QStringLiteral("type"))},
            {QStringLiteral("id"), flat.value(QStringLiteral("id"))}};
  }

  QSet<QString> seen_;
  QJsonArray included_;
};

} // namespace

QJsonObject jsonApiDocument(const QJsonValue& flatData, const QJsonObject& meta) {
  DocumentBuilder builder;
  QJsonValue data;
  if (flatData.isArray()) {
    const QJsonArray list = flatData.toArray();
    // All are marked before any is built: if the first record nests the second, the second would
    // otherwise appear in both data and included.
    for (const QJsonValue& element : list) {
      builder.markSeen(element.toObject());
    }
    QJsonArray resources;
    for (const QJsonValue& element : list) {
      resources.append(builder.resource(element.toObject()));
    }
    data = resources;
  } else {
    builder.markSeen(flatData.toObject());
    data = builder.resource(flatData.toObject());
  }
  QJsonObject document{{QStringLiteral("data"), data}, {QStringLiteral("included"), builder.included()}};
  if (!meta.isEmpty()) {
    document.insert(QStringLiteral("meta"), meta);
  }
  return document;
}
