// Readable class names for logs and for objects named after their component's class.
#pragma once

#include <string>
#include <typeinfo>

// The full name, namespaces included ("Core::Events::EventManager").
std::string TypeName(const std::type_info& type);
// The name without namespaces or template arguments ("EventManager").
std::string ShortTypeName(const std::type_info& type);
