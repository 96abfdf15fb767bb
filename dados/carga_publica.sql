-- Fills the public code tables from the pub_* staging tables (one per public
-- CSV file, every column TEXT, named by the file's header).

INSERT INTO CB_UF (Co_UF, No_UF)
SELECT co_uf, no_uf FROM pub_ufs ORDER BY co_uf;

-- The public list is the current one; the municipalities installed after
-- 2007 (and Pinto Bandeira, not a municipality between its annulment and its
-- 2013 reinstallation) are left out, giving the 5564 of the calendar year.
INSERT INTO CB_MUNICIPIO (Co_Municipio, No_Municipio, Co_UF)
SELECT co_municipio, no_municipio, co_uf FROM pub_municipios
WHERE co_municipio NOT IN ('1160', '1180', '1182', '1190', '1192', '1194', '1196')
ORDER BY co_municipio;

-- Brazil (105) stays in the table: the country list leaves it out by query.
INSERT INTO CB_PAIS (Co_PAIS, No_PAIS)
SELECT co_pais, no_pais FROM pub_paises ORDER BY co_pais;

-- Legal natures: one '0000' row per group (the group node of the tree), then
-- the natures of the group.
INSERT INTO CB_NATUREZA_JURIDICA (Co_Natureza_Juridica, No_Natureza_Juridica, Id_Grupo_Natureza_Juridica)
SELECT '0000', no_grupo, CAST(id_grupo AS INTEGER) FROM pub_grupos_natureza_juridica
UNION ALL
SELECT co_natureza_juridica, no_natureza_juridica, CAST(id_grupo AS INTEGER) FROM pub_naturezas_juridicas
ORDER BY 3, 1;

INSERT INTO NATUREZA_JURIDICA (Co_Natureza_Juridica, No_Natureza_Juridica, Id_Grupo_Natureza_Juridica)
SELECT Co_Natureza_Juridica, No_Natureza_Juridica, Id_Grupo_Natureza_Juridica
FROM CB_NATUREZA_JURIDICA ORDER BY Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica;

INSERT INTO CB_TIPO_LOGRADOURO (Co_Tipo_Logradouro, No_Tipo_Logradouro)
SELECT co_tipo_logradouro, no_tipo_logradouro FROM pub_tipos_logradouro ORDER BY co_tipo_logradouro;

INSERT INTO CB_TIPO_BEM (Co_Tipo_Classe, Co_Tipo_Bem, No_Tipo_Bem)
SELECT co_tipo_classe, co_tipo_bem, no_tipo_bem FROM pub_tipos_bem ORDER BY co_tipo_classe, co_tipo_bem;
