// Keeps a library that has no sources yet linkable.
namespace ondric_placeholder { int unused = 0; }
