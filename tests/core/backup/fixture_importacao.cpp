// The import fixture's helpers, shared with the backup tests.
#include "../import/apoio_importacao.cpp"
