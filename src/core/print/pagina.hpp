#pragma once
// A printed document described independently of any device: pages of texts
// placed in character cells (one column is 1/12 inch across, one vertical unit
// 1/6 inch down, both from the top-left corner of the printable area), with
// their font, and rules. One renderer draws it on a printer or into a PDF.
#include <string>
#include <vector>

namespace velt {

inline constexpr const char* kFonteImpressao = "Courier New";

struct FonteImpressao {
    std::string familia = kFonteImpressao;
    int tamanho = 9;  // points
    bool negrito = false;
    friend bool operator==(const FonteImpressao&, const FonteImpressao&) = default;
};

struct TextoImpresso {
    double coluna = 0;  // left edge, in columns
    double altura = 0;  // top, in vertical units
    std::string texto;  // UTF-8
    FonteImpressao fonte;
    bool aDireita = false;  // placed so that it ends one column before the right edge
};

struct ReguaImpressa {
    double de = 0, ate = 0;  // columns
    double altura = 0;
};

// A straight line between two points (columns, vertical units) of a drawing.
struct SegmentoImpresso {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double espessura = 0.5;  // points
    bool tracejado = false;
};

struct PaginaImpressa {
    std::vector<TextoImpresso> textos;
    std::vector<ReguaImpressa> reguas;
    std::vector<SegmentoImpresso> segmentos;
};

// One print job.
struct DocumentoImpresso {
    std::string titulo;
    double largura = 0;  // printable width in columns
    double altura = 0;   // printable height in vertical units
    std::vector<PaginaImpressa> paginas;
};

// Characters of a UTF-8 text.
int ContaCaracteres(const std::string& texto);
// Width of a text in columns: the fixed-pitch font is 0.6 em wide per character.
double LarguraTexto(const std::string& texto, int tamanho);
// Height of one printed line of the font, in vertical units.
double AlturaLinha(int tamanho);

}  // namespace velt
