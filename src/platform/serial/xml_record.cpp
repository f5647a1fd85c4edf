/*
 * Writes records as the XML that .NET's XmlSerializer produces and reads such XML back. The writer
 * appends finished elements to a string: the constructor opens the root, each field adds one
 * child, and Finish closes it. Reading goes through pugixml: the constructor parses the text and
 * checks the root's name, then each lookup searches the root's children. A missing element gives
 * an empty optional, while malformed XML, a wrong root or a bad number throws FormatError. Bare
 * strings use the same escaping and parsing under a root named string.
 */
#include "platform/serial/xml_record.h"

#include <charconv>
#include <limits>
#include <pugixml.hpp>

namespace platform::serial {
namespace {

constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

std::string Str(std::string_view v) {
  return std::string(v);
}

constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

// Text content as XmlWriter escapes it. Control characters have no XML form at all, so a record that
// holds one cannot be written (as XmlSerializer refuses it too).
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        // An XML parser turns a literal carriage return into a line feed, so only a character
        // reference brings it back unchanged.
        out += "&#xD;";
        break;
      default:
        // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
        // negative there and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
          throw FormatError("XML: the text holds the control character " +
                            std::to_string(static_cast<int>(c)) + ", which XML cannot hold");
        out += c;
    }
  }
  return out;
}

// An element without content is written self-closing with a space, "<Name />".
void AppendElement(std::string& out, std::string_view name, std::string_view content) {
  out += '<';
  out += name;
  if (content.empty()) {
    out += " />";
    return;
  }
  out += '>';
  // Goes in as it stands, so callers escape text beforehand. This is also what lets IntList pass
  // ready-made elements.
  out += content;
  out += "</";
  out += name;
  out += '>';
}

void Parse(pugi::xml_document& document, std::string_view text) {
  // pugixml skips stray text before the root; a well-formed document has none, and a record that
  // decrypted to garbage often shows only there.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '<')
    throw FormatError("XML: the text does not begin with markup");
  // load_buffer works on its own copy, so the caller's text need not outlive the document.
  // parse_ws_pcdata keeps text made only of white space, which pugixml drops by default; without
  // it a string of blanks would read back empty.
  const pugi::xml_parse_result result = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata,
      pugi::encoding_utf8);
  if (!result)
    throw FormatError("XML: " + std::string(result.description()) + " at offset " +
                      std::to_string(result.offset));
  if (!document.document_element()) throw FormatError("XML: the document has no root element");
}

// XmlConvert.ToInt32: optional XML white space around an optional sign and decimal digits.
std::int32_t ParseInt(std::string_view text, std::string_view element) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars understands a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Wider than the result, so that 2147483648 parses and is then refused by the range check.
  // Numbers beyond 64 bits make from_chars itself report an error.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end with the end of the text refuses trailing characters: "12a" stops after the 2
  // and throws, while " 42 " has lost its blanks above and gives 42.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw FormatError("XML: <" + Str(element) + "> holds \"" + Str(text) + "\", not a 32-bit integer");
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Written by hand rather than through pugixml: XmlSerializer's exact bytes include "<Empty />" with a
// space, which pugixml's one-line output does not produce.
struct XmlRecordWriter::Document {
  std::string text;
  // Kept because Finish needs the name again for the closing tag.
  std::string root;
};

XmlRecordWriter::XmlRecordWriter(std::string_view rootName) : document_(std::make_unique<Document>()) {
  document_->root = Str(rootName);
  document_->text = std::string(kDeclaration) + "<" + document_->root + " xmlns:xsi=\"" + kXsi +
                    "\" xmlns:xsd=\"" + kXsd + "\">";
}

XmlRecordWriter::~XmlRecordWriter() = default;

void XmlRecordWriter::Int(std::string_view name, std::int32_t value) {
  AppendElement(document_->text, name, std::to_string(value));
}

void XmlRecordWriter::String(std::string_view name, std::string_view value) {
  AppendElement(document_->text, name, Escape(value));
}

void XmlRecordWriter::IntList(std::string_view name, const std::vector<std::int32_t>& values) {
  // The entries are built apart because AppendElement must see the whole content to choose its
  // form. An empty list therefore becomes a self-closing element.
  std::string inner;
  for (std::int32_t value : values) AppendElement(inner, "int", std::to_string(value));
  AppendElement(document_->text, name, inner);
}

std::string XmlRecordWriter::Finish() const {
  // Closes a copy and leaves the stored text open, so calling Finish again gives the same result.
  return document_->text + "</" + document_->root + ">";
}

struct XmlRecordReader::Document {
  pugi::xml_document document;
  // A handle into the document above, not a copy, so it is usable only while that document lives.
  pugi::xml_node root;
};

XmlRecordReader::XmlRecordReader(std::string_view text, std::string_view rootName)
    : document_(std::make_unique<Document>()) {
  Parse(document_->document, text);
  document_->root = document_->document.document_element();
  if (rootName != document_->root.name())
    throw FormatError("XML: the root element is <" + std::string(document_->root.name()) + ">, not <" +
                      Str(rootName) + ">");
}

XmlRecordReader::~XmlRecordReader() = default;

std::optional<std::int32_t> XmlRecordReader::Int(std::string_view name) const {
  // child needs a null-terminated name, which a string_view does not promise, hence the Str copy.
  // It returns the first match, so a repeated element further on is ignored.
  const pugi::xml_node node = document_->root.child(Str(name).c_str());
  if (!node) return std::nullopt;
  // An element that is present but empty is not taken as missing: its text is empty and ParseInt
  // throws.
  return ParseInt(node.child_value(), name);
}

std::optional<std::string> XmlRecordReader::String(std::string_view name) const {
  const pugi::xml_node node = document_->root.child(Str(name).c_str());
  if (!node) return std::nullopt;
  std::string text;
  // A CDATA section splits the content into several nodes, so the pieces are joined in order.
  // Child elements are passed over.
  for (pugi::xml_node part : node.children())
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
  // An empty element gives an empty string, which is distinct from the empty optional of a missing
  // one.
  return text;
}

std::optional<std::vector<std::int32_t>> XmlRecordReader::IntList(std::string_view name) const {
  const pugi::xml_node node = document_->root.child(Str(name).c_str());
  if (!node) return std::nullopt;
  std::vector<std::int32_t> values;
  // Children with other names are skipped, and a list element without entries gives an empty
  // vector, not a missing value.
  for (pugi::xml_node entry : node.children("int")) values.push_back(ParseInt(entry.child_value(), "int"));
  return values;
}

std::string WriteXmlString(std::string_view text) {
  std::string out = kDeclaration;
  // Unlike a record's root, this one declares no namespaces. An empty text gives a self-closing
  // element, which ReadXmlString turns back into an empty string.
  AppendElement(out, "string", Escape(text));
  return out;
}

std::string ReadXmlString(std::string_view text) {
  pugi::xml_document document;
  Parse(document, text);
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "string")
    throw FormatError("XML: the root element is <" + std::string(root.name()) + ">, not <string>");
  std::string value;
  // Joins text and CDATA pieces just as XmlRecordReader::String does.
  for (pugi::xml_node part : root.children())
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) value += part.value();
  return value;
}

}  // namespace platform::serial
