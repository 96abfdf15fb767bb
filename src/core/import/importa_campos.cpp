#include "import/importa_campos.hpp"

#include "import/critica_dominio.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/cp1252.hpp"
#include "store/interacao.hpp"
#include "store/moeda.hpp"
#include "store/texto.hpp"
#include "store/validacao.hpp"

#include <charconv>
#include <limits>

namespace velt {

namespace {

constexpr int kDigitos = 1, kBranco = 5, kNegativo = 6;

bool zeros(std::string_view t) { return !t.empty() && t.find_first_not_of('0') == std::string_view::npos; }

// The digits (with a leading minus) as a whole number; nullopt when too long.
std::optional<std::int64_t> numero(std::string_view t) {
    if (t.empty()) return std::nullopt;
    std::int64_t n = 0;
    const char* ini = t.data();
    if (!t.empty() && t.front() == '-') ++ini;
    auto [fim, ec] = std::from_chars(ini, t.data() + t.size(), n);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return t.front() == '-' ? -n : n;
}

// number / divisor as an amount, exact; nullopt when out of range.
std::optional<Valor> quociente(std::string_view t, std::int64_t divisor) {
    const auto n = numero(t);
    const std::int64_t fator = Moeda::Escala / divisor;
    if (!n || *n > std::numeric_limits<std::int64_t>::max() / fator ||
        *n < std::numeric_limits<std::int64_t>::min() / fator)
        return std::nullopt;
    return Valor{Moeda::deBruto(*n * fator).paraDouble()};
}

std::optional<Valor> quocienteSimples(std::string_view t, float divisor) {
    const auto n = numero(t);
    if (!n) return std::nullopt;
    return Valor{static_cast<double>(static_cast<float>(*n) / divisor)};
}

// Record texts are Windows-1252; values are stored as UTF-8.
std::string utf8(std::string_view t) { return cp1252ParaUtf8(t); }

Valor vazioOuTexto(std::string_view t, bool aparado) {
    if (zeros(t)) return Valor{};
    return Valor{utf8(aparado ? Apara(t) : t)};
}

}  // namespace

CampoImportado ConverteCampo(int codigo, std::string_view t, bool aposUltimo, const std::string& ficha) {
    CampoImportado c;
    const int classe = TipoConteudo(t);
    const bool digitos = classe == kDigitos, branco = classe == kBranco, negativo = classe == kNegativo;
    auto falha = [&c](const char* erro = "900240") {
        c.valido = false;
        c.erro = erro;
        return c;
    };
    auto dominio = [&c](std::string_view texto) {
        c.verificaDominio = true;
        c.textoDominio = std::string(texto);
    };
    auto montante = [&](std::optional<Valor> v) {
        if (!v) return falha();
        c.valor = std::move(*v);
        return c;
    };

    switch (codigo) {
        case 0: case 30:
            return c;
        case 9:
            c.avanca = false;
            return c;
        case 1:
            if (!branco) {
                if (!aposUltimo) return falha();
                c.guarda = false;
                return c;
            }
            dominio(t);
            c.valor = utf8(t);
            return c;
        case 2:
            dominio(t);
            c.valor = Maiusculas(utf8(Apara(t)));
            return c;
        case 3: case 7: case 8: case 6: {
            const std::string_view a = Apara(t);
            if (!(branco || TipoConteudo(a) == kDigitos)) return falha();
            dominio(a);
            if (codigo == 6 && ficha.substr(0, 2) == "06") c.erroDominio = "900050";
            c.valor = utf8(a);
            return c;
        }
        case 4:
            if (!digitos) return falha();
            dominio(t);
            c.valor = Maiusculas(utf8(Apara(t)));
            return c;
        case 5: case 14: case 21:
            if (!(digitos || (branco && codigo != 21))) return falha();
            dominio(t);
            c.valor = vazioOuTexto(t, false);
            return c;
        case 10:
            if (negativo) return falha("900245");
            if (!digitos) return falha();
            dominio(t);
            return montante(quociente(t, 100));
        case 11:
            if (!(digitos || negativo)) return falha();
            dominio(t);
            return montante(quociente(t, 100));
        case 12: case 31:
            if (!digitos) return falha();
            c.valor = 0.0;
            return c;
        case 13:
            if (!(digitos || negativo)) return falha();
            c.valor = 0.0;
            return c;
        case 15: case 16:
            if (!digitos) return falha();
            dominio(t);
            return montante(quocienteSimples(t, codigo == 15 ? 100.0f : 10000.0f));
        case 17: case 32:
            if (!digitos) return falha();
            dominio(t);
            return montante(quociente(t, 100));
        case 20:
            if (!zeros(t)) return falha("900235");
            dominio(t);
            c.valor = utf8(t);
            return c;
        case 22: {
            if (!digitos) return falha();
            dominio(t);
            const auto n = numero(t);
            if (!n) return falha();
            c.valor = static_cast<std::int64_t>(*n != 0 ? 1 : 0);
            return c;
        }
        case 23:
            if (!digitos) return falha();
            dominio(t);
            c.valor = utf8(t);
            return c;
        case 34:
            if (!digitos) return falha();
            dominio(t);
            return montante(quociente(t, 1000));
        case 35: case 38:
            if (!(digitos || branco)) return falha();
            c.valor = vazioOuTexto(t, true);
            return c;
        case 36:
            if (negativo) return falha();
            c.valor = vazioOuTexto(t, true);
            return c;
        case 39:
            if (!(digitos || branco)) return falha();
            dominio(t);
            c.erroDominio.clear();
            c.valor = vazioOuTexto(t, true);
            return c;
        default:
            c.tratado = false;
            c.valido = false;
            c.erro.clear();
            return c;
    }
}

void Importa_Registro(EstadoImportacao& e, const std::string& ficha, const std::string& registro, LinhaTabela& linha,
                      int /*coluna*/) {
    if (!e.layout || e.layout->empty()) {
        e.registroValido = false;
        return;
    }
    const auto& lay = *e.layout;
    const CampoLayout& cab = lay.front();
    size_t i = 0;
    while (i < lay.size() && lay[i].nuOrdemLayout != cab.nuPriCpoLayout) ++i;
    if (i == lay.size()) {
        e.registroValido = false;
        return;
    }
    // Positions come from the dictionary; the text is clipped to the record read.
    std::int64_t pos = std::max(1, lay[i].nuPosInicial);
    int posTabela = cab.nuPriCpoTabela;
    for (; i < lay.size(); ++i, ++posTabela) {
        const CampoLayout& f = lay[i];
        const std::int64_t largura = std::max(0, f.nuTamanho);
        std::string_view texto;
        if (pos - 1 < static_cast<std::int64_t>(registro.size()))
            texto = std::string_view(registro).substr(static_cast<size_t>(pos - 1), static_cast<size_t>(largura));
        std::string codigoTexto(Apara(f.coFormato[0]));
        int codigo = -1;
        if (!codigoTexto.empty() && codigoTexto.find_first_not_of("0123456789") == std::string::npos &&
            codigoTexto.size() < 6)
            codigo = std::stoi(codigoTexto);
        const CampoImportado c = ConverteCampo(codigo, texto, f.nuOrdemLayout == cab.nuUltCpoLayout + 1, ficha);
        if (!c.tratado) {
            e.ui.mostra(" Registro: " + e.rotulo + "\n Campo Leiaute: " + std::to_string(f.nuOrdemLayout) +
                            "\n  Formato: " + codigoTexto + "\n  sem tratamento.",
                        Botoes::OkErro, " VELT 2008");
            e.registroValido = false;
        } else if (!c.valido) {
            if (!c.erro.empty()) ErroRegistro(e, f.nuOrdemLayout, c.erro);
            e.registroValido = false;
        } else if (c.verificaDominio && !Critica_Dominio(e, ficha, c.textoDominio, f.nuOrdemLayout)) {
            if (!c.erroDominio.empty()) ErroRegistro(e, f.nuOrdemLayout, c.erroDominio);
            e.registroValido = false;
        } else if (c.guarda && f.nuOrdemLayout >= cab.nuPriCpoLayout && f.nuOrdemLayout <= cab.nuUltCpoLayout) {
            linha.define(posTabela, c.valor);
        }
        if (c.avanca) pos += largura;
    }
}

}  // namespace velt
