#include "registro_entregas.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "base/arquivo_atomico.hpp"
#include "base/texto.hpp"

namespace velt::transvia {

namespace fs = std::filesystem;

namespace {

std::string linhaDe(const Entrega& e) {
    return e.cnpj + ';' + e.ano + ';' + e.retificadora + ';' + e.data + ';' + e.hora + ';' + e.recibo + '\n';
}

std::optional<Entrega> entregaDe(const std::string& linha) {
    std::vector<std::string> c;
    std::stringstream s(linha);
    for (std::string campo; std::getline(s, campo, ';');) c.push_back(campo);
    if (c.size() != 6 || c[0].size() != 14 || !SoDigitos(c[0]) || c[2].size() != 1) return std::nullopt;
    return Entrega{c[0], c[1], c[2][0], c[3], c[4], c[5]};
}

}  // namespace

std::vector<Entrega> RegistroEntregas::le() const {
    std::vector<Entrega> r;
    std::ifstream in(arquivo());
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (auto e = entregaDe(l)) r.push_back(*e);
    }
    return r;
}

std::optional<Entrega> RegistroEntregas::originalEntregue(const std::string& cnpj, const std::string& ano) const {
    for (const auto& e : le())
        if (e.cnpj == cnpj && e.ano == ano && e.retificadora == '0') return e;
    return std::nullopt;
}

void RegistroEntregas::acrescenta(const Entrega& e) const {
    std::error_code ec;
    fs::create_directories(pasta_, ec);
    std::string texto;
    for (const auto& anterior : le()) texto += linhaDe(anterior);
    texto += linhaDe(e);
    GravaArquivoAtomico(arquivo(), texto, ec);
    if (ec) throw std::runtime_error(arquivo().string() + ": " + ec.message());
}

fs::path PastaDadosTransvia(const std::string& dadosConfigurados) {
    const std::string_view dados = Apara(dadosConfigurados);
    if (!dados.empty()) return fs::path(std::string(dados));
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "transvia";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "transvia";
}

}  // namespace velt::transvia
