// Builds the delivered database VELT2008.mdb and its workgroup file VELT2008.mdw
// from the readable sources: the schema, our CSV tables and the public code tables.
#include "store/banco.hpp"
#include "store/credenciais.hpp"
#include "store/migracao_montantes.hpp"
#include "base/csv.hpp"
#include "base/tipo_campo.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace velt;

namespace {

// esquema and saida are required; an empty tabelas or publicos path loads nothing, and an empty
// cargaPublica skips the load script.
struct Opcoes {
    fs::path esquema, tabelas, publicos, cargaPublica, saida;
};

std::string leArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("não foi possível ler " + p.string());
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A missing directory gives no files; sorting fixes the load order by file name.
std::vector<fs::path> csvsOrdenados(const fs::path& pasta) {
    std::vector<fs::path> r;
    if (!fs::is_directory(pasta)) return r;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && e.path().extension() == ".csv") r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
}

// The names are upper-cased so CSV headings match in any case; an unknown table gives an empty
// map, which carregaTabela reports.
std::map<std::string, DescricaoTipo> colunasDe(SQLite::Database& db, const std::string& tabela) {
    std::map<std::string, DescricaoTipo> r;
    SQLite::Statement q(db, "SELECT name, type FROM pragma_table_info(?)");
    q.bind(1, tabela);
    while (q.executeStep()) {
        std::string nome = q.getColumn(0).getString();
        std::transform(nome.begin(), nome.end(), nome.begin(), ::toupper);
        r[nome] = interpretaTipoDeclarado(q.getColumn(1).getString());
    }
    return r;
}

void ligaValor(SQLite::Statement& st, int indice, const std::string& valor, const DescricaoTipo& tipo,
               const std::string& onde) {
    // An empty field becomes an empty string in a text column and NULL in any other column.
    if (valor.empty()) {
        if (ehTexto(tipo.tipo)) st.bind(indice, std::string());
        else st.bind(indice);
        return;
    }
    const char* ini = valor.data();
    const char* fim = valor.data() + valor.size();
    switch (tipo.tipo) {
        case TipoCampo::SimNao:
        case TipoCampo::Byte:
        case TipoCampo::Inteiro:
        case TipoCampo::Longo: {
            long long n = 0;
            auto [p, ec] = std::from_chars(ini, fim, n);
            // The whole field must be an integer: "12a", "+5" and any value outside long long are
            // rejected.
            if (ec != std::errc() || p != fim) throw std::runtime_error(onde + ": não é um número inteiro: " + valor);
            st.bind(indice, static_cast<int64_t>(n));
            return;
        }
        case TipoCampo::Moeda:
        case TipoCampo::Simples:
        case TipoCampo::Duplo: {
            // Amount, single and double columns are all parsed by Moeda::deTextoPonto and bound
            // through Banco::liga.
            const auto m = Moeda::deTextoPonto(valor);
            if (!m) throw std::runtime_error(onde + ": não é um número: " + valor);
            Banco::liga(st, indice, *m);
            return;
        }
        case TipoCampo::Texto:
            if (tipo.tamanho > 0) {
                // size counts characters, not UTF-8 bytes
                size_t chars = std::count_if(valor.begin(), valor.end(),
                                             [](unsigned char c) { return (c & 0xC0) != 0x80; });
                if (chars > static_cast<size_t>(tipo.tamanho))
                    throw std::runtime_error(fmt::format("{}: texto maior que {} caracteres: {}", onde,
                                                         tipo.tamanho, valor));
            }
            st.bind(indice, valor);
            return;
        default: st.bind(indice, valor); return;
    }
}

void carregaTabela(SQLite::Database& db, const fs::path& arquivo) {
    std::string tabela = arquivo.filename().string();
    // The table is the file name up to its first dot, so "X.parte.csv" loads into X.
    tabela = tabela.substr(0, tabela.find('.'));
    auto colunas = colunasDe(db, tabela);
    if (colunas.empty()) throw std::runtime_error(arquivo.filename().string() + ": tabela inexistente " + tabela);

    TabelaCsv csv = leCsvArquivo(arquivo.string());
    std::vector<size_t> usados;
    std::vector<DescricaoTipo> tipos;
    std::string nomes, marcas;
    for (size_t i = 0; i < csv.cabecalho.size(); ++i) {
        const std::string& c = csv.cabecalho[i];
        // Headings that begin with '_' are skipped and never inserted.
        if (!c.empty() && c[0] == '_') continue;
        std::string chave = c;
        std::transform(chave.begin(), chave.end(), chave.begin(), ::toupper);
        auto it = colunas.find(chave);
        if (it == colunas.end())
            throw std::runtime_error(fmt::format("{}: coluna inexistente em {}: {}", arquivo.filename().string(), tabela, c));
        usados.push_back(i);
        tipos.push_back(it->second);
        nomes += (nomes.empty() ? "" : ", ") + c;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    SQLite::Statement ins(db, fmt::format("INSERT INTO {} ({}) VALUES ({})", tabela, nomes, marcas));
    for (size_t r = 0; r < csv.linhas.size(); ++r) {
        std::string onde = fmt::format("{}:{}", arquivo.filename().string(), csv.numeroLinha[r]);
        for (size_t k = 0; k < usados.size(); ++k)
            ligaValor(ins, static_cast<int>(k + 1), csv.linhas[r][usados[k]], tipos[k],
                      onde + " (" + csv.cabecalho[usados[k]] + ")");
        // A failing row ends the whole build with its file and line in the message.
        try {
            ins.exec();
        } catch (const SQLite::Exception& e) {
            throw std::runtime_error(onde + ": " + e.what());
        }
        // The reset and the cleared bindings let the next row start with no values left over.
        ins.reset();
        ins.clearBindings();
    }
}

// Each public file becomes a TEMP table named pub_ plus its stem, with every column TEXT, so the
// load script can read it; constroi drops these tables after the commit.
void carregaPublico(SQLite::Database& db, const fs::path& arquivo) {
    TabelaCsv csv = leCsvArquivo(arquivo.string());
    std::string tabela = "pub_" + arquivo.stem().string();
    std::string cols, marcas;
    for (const auto& c : csv.cabecalho) {
        cols += (cols.empty() ? "" : ", ") + ("\"" + c + "\" TEXT");
        marcas += marcas.empty() ? "?" : ", ?";
    }
    db.exec(fmt::format("CREATE TEMP TABLE {} ({})", tabela, cols));
    SQLite::Statement ins(db, fmt::format("INSERT INTO {} VALUES ({})", tabela, marcas));
    for (const auto& linha : csv.linhas) {
        for (size_t k = 0; k < linha.size(); ++k) ins.bind(static_cast<int>(k + 1), linha[k]);
        ins.exec();
        ins.reset();
    }
}

// The files are built under ".novo" names and renamed only after the database is closed, so a
// build that throws leaves the previous output untouched.
void constroi(const Opcoes& o) {
    fs::create_directories(o.saida);
    const fs::path mdb = o.saida / "VELT2008.mdb", mdbTmp = o.saida / "VELT2008.mdb.novo";
    const fs::path mdw = o.saida / "VELT2008.mdw", mdwTmp = o.saida / "VELT2008.mdw.novo";
    // Any temporary file left by an earlier failed build is removed so the database is created
    // fresh.
    fs::remove(mdbTmp);
    {
        SQLite::Database db(mdbTmp.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA foreign_keys=ON");
        db.exec(leArquivo(o.esquema));
        SQLite::Transaction t(db);
        for (const auto& csv : csvsOrdenados(o.tabelas)) carregaTabela(db, csv);
        for (const auto& csv : csvsOrdenados(o.publicos)) carregaPublico(db, csv);
        if (!o.cargaPublica.empty()) db.exec(leArquivo(o.cargaPublica));
        // The stored version is set inside the transaction, so it is committed together with the
        // data.
        db.exec("PRAGMA user_version = " + std::to_string(kVersaoMontantes));
        t.commit();
        // The temporary tables are dropped after the commit, and VACUUM then runs outside any
        // transaction, where SQLite requires it.
        for (const auto& csv : csvsOrdenados(o.publicos)) db.exec("DROP TABLE temp.pub_" + csv.stem().string());
        db.exec("VACUUM");
    }
    fs::rename(mdbTmp, mdb);
    CriaArquivoGrupoTrabalho(mdwTmp.string(), MontaCredenciais());
    fs::rename(mdwTmp, mdw);
}

}  // namespace

int main(int argc, char** argv) {
    Opcoes o;
    // Options are read in pairs, and an unpaired last argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        fs::path v = argv[i + 1];
        if (a == "--esquema") o.esquema = v;
        else if (a == "--tabelas") o.tabelas = v;
        else if (a == "--publicos") o.publicos = v;
        else if (a == "--carga-publica") o.cargaPublica = v;
        else if (a == "--saida") o.saida = v;
        else {
            std::cerr << "opção desconhecida: " << a << "\n";
            return 2;
        }
    }
    // Only esquema and saida are checked, although the usage text lists every option.
    if (o.esquema.empty() || o.saida.empty()) {
        std::cerr << "uso: velt2008-criabanco --esquema ARQ --tabelas PASTA --publicos PASTA "
                     "--carga-publica ARQ --saida PASTA\n";
        return 2;
    }
    try {
        constroi(o);
    } catch (const std::exception& e) {
        std::cerr << "velt2008-criabanco: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
