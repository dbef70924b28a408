/*
 * Supplies the random source and the generated text for synthetic banks. SeededRandom advances a
 * 64-bit state and mixes it into each output. SyntheticText fills Chinese exam-style templates
 * (sentences, stems, explanations, options, clinical cases, matching groups and written answers)
 * and English leaflet items with random picks from one shared Vocabulary of word lists. Larger
 * pieces are built from smaller ones: stems, explanations, cases and answers are assembled from
 * sentence(), which itself calls drug() and topic().
 */
#include "storage/authoring/SyntheticText.h"

namespace orlendo::authoring {

// Each call moves the state on by a fixed increment, wrapping modulo 2^64, and returns the new
// state mixed by two xor-shift-and-multiply rounds and a final xor-shift.
quint64 SeededRandom::next() {
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

// Splits a '|'-separated UTF-8 list; the lists below are written with no empty entries.
QStringList words(const char* utf8) {
    return QString::fromUtf8(utf8).split(QLatin1Char('|'));
}

// The word lists the templates pick from; `english` holds whole sentences, while `englishWords`
// holds single terms.
struct Vocabulary {
    QStringList drugs =
        words("阿司匹林|布洛芬|对乙酰氨基酚|阿莫西林|头孢呋辛|左氧氟沙星|阿奇霉素|硝苯地平|氨氯地平|"
              "美托洛尔|卡托普利|缬沙坦|氢氯噻嗪|呋塞米|螺内酯|辛伐他汀|阿托伐他汀|二甲双胍|格列美脲|"
              "胰岛素|华法林|肝素|氯吡格雷|奥美拉唑|雷尼替丁|地西泮|苯妥英钠|卡马西平|丙戊酸钠|吗啡|"
              "芬太尼|地塞米松|泼尼松|甲氨蝶呤|环磷酰胺|顺铂|利福平|异烟肼|氯雷他定|沙丁胺醇|茶碱|"
              "地高辛|胺碘酮|硝酸甘油|左甲状腺素|甲巯咪唑|别嘌醇|秋水仙碱|万古霉素|庆大霉素");
    QStringList classes =
        words("非甾体抗炎药|β-内酰胺类抗菌药|喹诺酮类抗菌药|大环内酯类抗菌药|钙通道阻滞剂|"
              "β受体阻断剂|血管紧张素转换酶抑制剂|血管紧张素Ⅱ受体阻断剂|噻嗪类利尿剂|袢利尿剂|"
              "HMG-CoA还原酶抑制剂|双胍类降糖药|磺酰脲类促泌剂|香豆素类抗凝药|质子泵抑制剂|"
              "苯二氮䓬类镇静催眠药|糖皮质激素|抗代谢类抗肿瘤药|强心苷类药物");
    QStringList mechanisms =
        words("抑制环氧合酶减少前列腺素合成|抑制细菌细胞壁合成|抑制细菌DNA回旋酶|"
              "阻滞L型钙通道|竞争性阻断β1受体|抑制血管紧张素转换酶|抑制肾小管对钠的重吸收|"
              "抑制胆固醇合成限速酶|减少肝糖原输出并增加外周葡萄糖利用|"
              "拮抗维生素K依赖性凝血因子的合成|不可逆抑制胃壁细胞H+,K+-ATP酶");
    QStringList topics = words("药理作用|不良反应|禁忌证|用法用量|药物相互作用|作用机制|临床应用|体内过程|"
                               "用药监护|注意事项|剂型特点|贮藏条件");
    QStringList adverse = words("胃肠道出血|肝功能异常|低钾血症|高钾血症|干咳|踝部水肿|心动过缓|横纹肌溶解|"
                                "乳酸酸中毒|低血糖|出血倾向|光敏反应|QT间期延长|耳毒性|肾毒性|骨髓抑制|皮疹");
    QStringList labs = words("血常规|肝功能|肾功能|血钾|国际标准化比值|血糖|血药浓度|心电图|肌酸激酶|尿酸");
    QStringList organs = words("肝脏|肾脏|胆汁|肺|肠道");
    QStringList groups = words("老年|儿童|妊娠期妇女|哺乳期妇女|肝功能不全|肾功能不全|心力衰竭");
    QStringList adjustments = words("减量使用|延长给药间隔|避免使用|慎用并加强监测|从小剂量开始");
    QStringList interactions =
        words("增加出血风险|降低疗效|升高血药浓度|增加肾毒性|引起严重低血压|诱发心律失常");
    QStringList forms = words("片剂|胶囊剂|注射剂|颗粒剂|滴眼剂|软膏剂|栓剂|气雾剂");
    QStringList tests = words("崩解时限|溶出度|含量均匀度|重量差异|无菌|细菌内毒素|可见异物|微生物限度");
    QStringList timings = words("餐前半小时|餐中|餐后|睡前|晨起空腹|两餐之间");
    QStringList diseases = words("原发性高血压|2型糖尿病|社区获得性肺炎|类风湿关节炎|冠心病稳定型心绞痛|"
                                 "慢性心力衰竭|消化性溃疡|癫痫|痛风|甲状腺功能亢进症|支气管哮喘|心房颤动");
    QStringList symptoms =
        words("头晕乏力|反复咳嗽咳痰|关节肿痛|上腹部疼痛|多饮多尿|胸闷气短|心悸失眠|发热咽痛");
    QStringList english = words("The tablets should be swallowed whole with a glass of water.|"
                                "Do not take more than the recommended dose.|"
                                "Keep out of the reach and sight of children.|"
                                "Store below 25 degrees and protect from light.|"
                                "Tell your doctor if you are pregnant or breast-feeding.|"
                                "Stop use and ask a doctor if symptoms persist for more than three days.|"
                                "This medicine may make you feel drowsy; do not drive or operate machinery.|"
                                "Side effects include nausea, headache and mild stomach upset.");
    QStringList englishWords = words("dosage|indication|contraindication|adverse reaction|bioavailability|"
                                     "half-life|overdose|prescription|tablet|injection|interaction|storage");
};

// Built on the first call and shared by every SyntheticText; nothing modifies the lists
// afterwards.
const Vocabulary& vocabulary() {
    static const Vocabulary v;
    return v;
}

} // namespace

QString SyntheticText::drug() {
    return m_random.pick(vocabulary().drugs);
}
QString SyntheticText::topic() {
    return m_random.pick(vocabulary().topics);
}

QString SyntheticText::sentence() {
    const Vocabulary& v = vocabulary();
    // One of eight templates; the default branch serves the last index.
    switch (m_random.below(8)) {
    case 0:
        return QStringLiteral("%1属于%2，主要通过%3发挥作用。")
            .arg(drug(), m_random.pick(v.classes), m_random.pick(v.mechanisms));
    case 1:
        // The two-argument arg() fills %1 and %2, then each chained arg() fills the lowest marker
        // left, so the numbers go to %3 and %5 and the organ to %4. The % after %3 is followed by
        // a non-digit and stays literal.
        return QStringLiteral("%1口服吸收%2，约%3%经%4代谢，消除半衰期约为%5小时。")
            .arg(drug(), m_random.percent(50) ? QStringLiteral("迅速而完全") : QStringLiteral("缓慢且不规则"))
            .arg(m_random.between(20, 95))
            .arg(m_random.pick(v.organs))
            .arg(m_random.between(2, 36));
    case 2:
        return QStringLiteral("长期大剂量使用%1可引起%2，用药期间应定期监测%3。")
            .arg(drug(), m_random.pick(v.adverse), m_random.pick(v.labs));
    case 3:
        return QStringLiteral("%1患者使用%2时应%3，必要时进行治疗药物监测。")
            .arg(m_random.pick(v.groups), drug(), m_random.pick(v.adjustments));
    case 4:
        return QStringLiteral("%1与%2合用可%3，临床应避免联合使用或调整剂量。")
            .arg(drug(), drug(), m_random.pick(v.interactions));
    case 5:
        return QStringLiteral("《中国药典》规定，%1应检查%2，结果应符合规定。")
            .arg(m_random.pick(v.forms), m_random.pick(v.tests));
    case 6:
        return QStringLiteral("%1的常用剂量为每次%2mg，每日%3次，宜%4服用。")
            .arg(drug())
            .arg(m_random.pick(QList<int>{5, 10, 20, 25, 50, 100, 250, 500}))
            .arg(m_random.between(1, 3))
            .arg(m_random.pick(v.timings));
    default:
        return QStringLiteral("%1的%2与其%3密切相关，用药前应充分评估患者的%4。")
            .arg(drug(), topic(), topic(), m_random.pick(v.labs));
    }
}

// One or two lead sentences, then one of four question endings; case 2 puts a patient introduction
// before the lead.
QString SyntheticText::stem() {
    const Vocabulary& v = vocabulary();
    QString lead = sentence();
    if (m_random.percent(50))
        lead += sentence();
    switch (m_random.below(4)) {
    case 0:
        // Cases 0 and 1 differ only in asking for the correct or the wrong statement.
        return lead + QStringLiteral("关于%1的%2，下列说法正确的是").arg(drug(), topic());
    case 1:
        return lead + QStringLiteral("关于%1的%2，下列叙述错误的是").arg(drug(), topic());
    case 2:
        return QStringLiteral("患者，%1，%2岁，诊断为%3，医师处方%4。")
                   .arg(m_random.percent(50) ? QStringLiteral("男") : QStringLiteral("女"))
                   .arg(m_random.between(18, 85))
                   .arg(m_random.pick(v.diseases), drug()) +
               lead + QStringLiteral("对该患者的用药指导，最合理的是");
    default:
        return lead + QStringLiteral("下列药物中，属于%1且%2的是")
                          .arg(m_random.pick(v.classes), QStringLiteral("需监测") + m_random.pick(v.labs));
    }
}

// A heading that names a drug and topic, two sentences, and a third one when percent(40) holds.
QString SyntheticText::explanation() {
    QString text = QStringLiteral("本题考查%1的%2。").arg(drug(), topic()) + sentence() + sentence();
    if (m_random.percent(40))
        text += sentence();
    return text;
}

// Seven option shapes, from a bare drug name to a mechanism phrase, each drawn independently for
// every option.
QString SyntheticText::option() {
    const Vocabulary& v = vocabulary();
    switch (m_random.below(7)) {
    case 0:
        return drug();
    case 1:
        return QStringLiteral("可引起%1，应定期监测%2").arg(m_random.pick(v.adverse), m_random.pick(v.labs));
    case 2:
        return QStringLiteral("属于%1").arg(m_random.pick(v.classes));
    case 3:
        return QStringLiteral("宜%1服用，%2患者应%3")
            .arg(m_random.pick(v.timings), m_random.pick(v.groups), m_random.pick(v.adjustments));
    case 4:
        return QStringLiteral("主要经%1代谢，约%2%以原形排出")
            .arg(m_random.pick(v.organs))
            .arg(m_random.between(5, 90));
    case 5:
        return QStringLiteral("与%1合用可%2").arg(drug(), m_random.pick(v.interactions));
    default:
        return QStringLiteral("通过%1发挥作用").arg(m_random.pick(v.mechanisms));
    }
}

// Builds one HTML paragraph: patient, symptom and diagnosis, between(2, 3) sentences, and a
// prescription line that closes the paragraph.
QString SyntheticText::caseText() {
    const Vocabulary& v = vocabulary();
    QString text = QStringLiteral("<p>患者，%1，%2岁，因%3%4天就诊，诊断为%5。")
                       .arg(m_random.percent(50) ? QStringLiteral("男") : QStringLiteral("女"))
                       .arg(m_random.between(18, 85))
                       .arg(m_random.pick(v.symptoms))
                       .arg(m_random.between(2, 30))
                       .arg(m_random.pick(v.diseases));
    for (int i = m_random.between(2, 3); i > 0; --i)
        text += sentence();
    return text + QStringLiteral("医师处方：%1片，每次%2mg，每日%3次。</p>")
                      .arg(drug())
                      .arg(m_random.pick(QList<int>{5, 10, 20, 50, 100}))
                      .arg(m_random.between(1, 3));
}

QString SyntheticText::caseQuestion() {
    return QStringLiteral("关于该患者所用%1的%2，%3")
        .arg(drug(), topic(),
             m_random.percent(50) ? QStringLiteral("说法正确的是") : QStringLiteral("叙述错误的是"));
}

// A header and then `letters` lines lettered from A, each naming a drug, and drugs can repeat.
// Letters are consecutive characters, so a count above 26 runs past Z.
QString SyntheticText::matchingGroup(int letters) {
    QString text = QStringLiteral("（共用备选答案）");
    for (int i = 0; i < letters; ++i)
        text += QStringLiteral("<br>%1．%2").arg(QChar(u'A' + i)).arg(drug());
    return text;
}

QString SyntheticText::matchingQuestion() {
    const Vocabulary& v = vocabulary();
    switch (m_random.below(3)) {
    case 0:
        return QStringLiteral("治疗%1宜首选").arg(m_random.pick(v.diseases));
    case 1:
        return QStringLiteral("长期使用可引起%1的药物是").arg(m_random.pick(v.adverse));
    default:
        return QStringLiteral("属于%1的药物是").arg(m_random.pick(v.classes));
    }
}

QString SyntheticText::subjectiveQuestion() {
    return QStringLiteral("简述%1的%2及用药注意事项。").arg(drug(), topic());
}

// between(3, 5) generated sentences joined with no separator.
QString SyntheticText::subjectiveAnswer() {
    QString text;
    for (int i = m_random.between(3, 5); i > 0; --i)
        text += sentence();
    return text;
}

// Four to six leaflet sentences, possibly repeated, each followed by a space, inside a paragraph
// after a bold heading.
QString SyntheticText::englishPassage() {
    const Vocabulary& v = vocabulary();
    QString text = QStringLiteral("<p><b>Patient information leaflet</b></p><p>");
    for (int i = m_random.between(4, 6); i > 0; --i)
        text += m_random.pick(v.english) + QLatin1Char(' ');
    return text + QStringLiteral("</p>");
}

// Names one term from englishWords, chosen independently of the passage text.
QString SyntheticText::englishQuestion() {
    return QStringLiteral("Read the leaflet above and answer the questions about its %1.")
        .arg(m_random.pick(vocabulary().englishWords));
}

QString SyntheticText::englishItem() {
    return QStringLiteral("Which statement about the %1 is given in the leaflet?")
        .arg(m_random.pick(vocabulary().englishWords));
}

} // namespace orlendo::authoring
