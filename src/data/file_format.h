#pragma once
// The form in which a FileSave stores its object. The profile store uses Binary only.

namespace data {

enum class FileFormat { Binary = 0, Xml = 1, Json = 2 };

}  // namespace data
