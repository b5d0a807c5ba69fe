#include "core/webapi/json_api_flattener.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QStringList>

namespace {

using ResourceKey = std::pair<QString, QString>;

// The relationship paths below one resource: "scannable.resource.parent" and "scannable.owner" give
// {"scannable": {"resource.parent", "owner"}}.
using IncludeTree = QHash<QString, QStringList>;

IncludeTree splitPaths(const QStringList& paths) {
  IncludeTree tree;
  for (const QString& path : paths) {
    const qsizetype dot = path.indexOf(u'.');
    const QString head = dot < 0 ? path : path.left(dot);
    QStringList& rest = tree[head];
    if (dot >= 0) {
      rest.append(path.mid(dot + 1));
    }
  }
  return tree;
}

QString identifierText(const QJsonValue& value) {
  if (value.isString()) {
    return value.toString();
  }
  if (value.isDouble()) {
    return QString::number(value.toInteger());
  }
  return {};
}

ResourceKey keyOf(const QJsonObject& resource) {
  const QString type = identifierText(resource.value(QStringLiteral("type")));
  const QString id = identifierText(resource.value(QStringLiteral("id")));
  if (type.isEmpty() || id.isEmpty()) {
    throw JsonApiFormatError("a resource object without type or id");
  }
  return {type, id};
}

class Flattener {
public:
  explicit Flattener(const QJsonObject& document) {
    index(document.value(QStringLiteral("data")));
    index(document.value(QStringLiteral("included")));
  }

  QJsonValue flattenPrimary(const QJsonValue& data, const std::optional<IncludeTree>& include) {
    if (data.isArray()) {
      QJsonArray flat;
      for (const QJsonValue& item : data.toArray()) {
        flat.append(flattenResource(item.toObject(), include));
      }
      return flat;
    }
    if (data.isObject()) {
      return flattenResource(data.toObject(), include);
    }
    return data;
  }

private:
  void index(const QJsonValue& resources) {
    if (resources.isObject()) {
      const QJsonObject resource = resources.toObject();
      index_.insert(keyOf(resource), resource);
    } else if (resources.isArray()) {
      for (const QJsonValue& item : resources.toArray()) {
        if (!item.isObject()) {
          throw JsonApiFormatError("a resource that is not an object");
        }
        index(item);
      }
    }
  }

  QJsonObject flattenResource(const QJsonObject& resource, const std::optional<IncludeTree>& include) {
    const ResourceKey key = keyOf(resource);
    QJsonObject flat = resource.value(QStringLiteral("attributes")).toObject();
    const QJsonValue meta = resource.value(QStringLiteral("meta"));
    if (meta.isObject()) {
      const QJsonObject members = meta.toObject();
      for (auto it = members.begin(); it != members.end(); ++it) {
        flat.insert(it.key(), it.value());
      }
    } else if (!meta.isUndefined()) {
      flat.insert(QStringLiteral("meta"), meta);
    }
    flat.insert(QStringLiteral("type"), key.first);
    flat.insert(QStringLiteral("id"), key.second);

    const QJsonValue relationships = resource.value(QStringLiteral("relationships"));
    if (!relationships.isObject() && !relationships.isUndefined() && !relationships.isNull()) {
      throw JsonApiFormatError("relationships that are not an object");
    }
    onPath_.insert(key);
    const QJsonObject all = relationships.toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
      resolveRelationship(flat, it.key(), it.value(), include);
    }
    onPath_.remove(key);
    return flat;
  }

  void resolveRelationship(QJsonObject& flat, const QString& name, const QJsonValue& relationship,
                           const std::optional<IncludeTree>& include) {
    if (!relationship.isObject()) {
      throw JsonApiFormatError("a relationship that is not an object");
    }
    const QJsonValue linkage = relationship.toObject().value(QStringLiteral("data"));
    if (include) {
      const auto named = include->constFind(name);
      if (named == include->constEnd()) {
        return;
      }
      const IncludeTree below = splitPaths(*named);
      if (linkage.isArray()) {
        QJsonArray related;
        for (const QJsonValue& identifier : linkage.toArray()) {
          if (auto found = lookUp(identifier)) {
            related.append(flattenResource(*found, below));
          }
        }
        flat.insert(name, related);
      } else if (auto found = lookUp(linkage)) {
        flat.insert(name, flattenResource(*found, below));
      }
      return;
    }
    if (linkage.isArray()) {
      const QJsonArray identifiers = linkage.toArray();
      if (identifiers.isEmpty()) {
        return;
      }
      QJsonArray related;
      for (const QJsonValue& identifier : identifiers) {
        related.append(resolveWithoutInclude(identifier));
      }
      flat.insert(name, related);
    } else if (linkage.isObject()) {
      flat.insert(name, resolveWithoutInclude(linkage));
    }
  }

  QJsonValue resolveWithoutInclude(const QJsonValue& identifier) {
    const QJsonObject bare = identifier.toObject();
    const ResourceKey key = keyOf(bare);
    const auto found = index_.constFind(key);
    if (found == index_.constEnd() || onPath_.contains(key)) {
      return bare;
    }
    return flattenResource(*found, std::nullopt);
  }

  std::optional<QJsonObject> lookUp(const QJsonValue& identifier) const {
    if (!identifier.isObject()) {
      return std::nullopt;
    }
    const auto found = index_.constFind(keyOf(identifier.toObject()));
    if (found == index_.constEnd()) {
      return std::nullopt;
    }
    return *found;
  }

  QHash<ResourceKey, QJsonObject> index_;
  QSet<ResourceKey> onPath_;
};

} // namespace

QJsonObject flattenJsonApiDocument(const QJsonObject& document, const std::optional<QString>& include) {
  std::optional<IncludeTree> tree;
  if (include) {
    tree = splitPaths(include->split(u',', Qt::SkipEmptyParts));
  }
  Flattener flattener(document);
  QJsonObject flat = document;
  flat.remove(QStringLiteral("included"));
  if (document.contains(QStringLiteral("data"))) {
    flat.insert(QStringLiteral("data"),
                flattener.flattenPrimary(document.value(QStringLiteral("data")), tree));
  }
  return flat;
}
