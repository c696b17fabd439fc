/*
 * Turns a fixed plan of lengths and repeat counts into random distinct names. The plan's rows are
 * worked through in order, and one set of used names spans them, so a name drawn for one row
 * cannot come back in another.
 */
#include "name_maker.h"

namespace {

constexpr std::u32string_view kSurnames =
    U"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏"
    U"魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵"
    U"万钱严武戴莫孔向汤常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳翟殷詹申欧耿关兰焦俞左柳甘祝";
constexpr std::u32string_view kCompoundSurnames = U"欧阳司马上官诸葛";
constexpr std::u32string_view kGivenCharacters =
    U"伟芳娜敏静丽强磊军洋勇艳杰娟涛明超霞平刚桂英华玉兰萍红鹏辉建国志文斌宇浩凯健俊帆帅旭宁龙林"
    U"欣晨雪琳颖婷倩晶瑶佳悦思雨怡梓涵子轩博然一鸣嘉宏海峰春梅晓东立新永家豪振丹亮波飞鑫慧云莉燕"
    U"秀琴蕾薇楠彤璐璇瑞祥福寿庆喜乐安康泽润清源航远成功达伦凡毅昊天翔宸睿哲彬荣晖鹤松柏青";

// A row such as {2, 2, 14} gives 14 names of two characters, borne by two records each, so 28
// records.
struct NamePlan {
    int length;
    int records;
    int names;
};

// Records: 403 of two characters, 940 of three, 2 of four; 1310 distinct
// names, of which 30 appear twice, one three times and one four times.
constexpr NamePlan kPlan[] = {
    {2, 4, 1}, {2, 3, 1}, {2, 2, 14}, {3, 2, 16}, {2, 1, 368}, {3, 1, 908}, {4, 1, 2},
};

} // namespace

std::vector<NameUse> NameMaker::make()
{
    std::vector<NameUse> uses;
    for (const NamePlan &plan : kPlan)
        for (int k = 0; k < plan.names; ++k)
            uses.push_back({fresh(plan.length), plan.records});
    return uses;
}

std::u32string NameMaker::fresh(int length)
{
    for (;;) {
        std::u32string name;
        int given = length - 1;
        if (length == 4) {
            // Compound surnames sit in pairs, so index 1 starts at offset 2 and gives 司马.
            const std::size_t pairIndex = m_random.below(kCompoundSurnames.size() / 2);
            name = kCompoundSurnames.substr(2 * pairIndex, 2);
            given = 2;
        } else {
            name += pick(kSurnames);
        }
        while (given-- > 0)
            name += pick(kGivenCharacters);
        // A name already in the set is dropped and drawn anew.
        if (m_used.insert(name).second)
            return name;
    }
}

char32_t NameMaker::pick(std::u32string_view pool)
{
    return pool[m_random.below(pool.size())];
}
