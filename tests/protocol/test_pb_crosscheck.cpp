// Every generated class against libprotobuf's classes compiled from the equivalent .proto:
// bodies we write parse there with the same values, and bodies written there decode here.
// Values are set non-zero and list elements are never empty, where the two encodings agree.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "ProtoTestSupport.h"
#include "proto_check.pb.h"

using namespace prototest;
namespace gp = google::protobuf;

namespace {

constexpr int kMaxDepth = 4;

void fillOurs(ProtoMessage& m, int depth, int& n) {
    const ProtoClassInfo* info = m.classInfo();
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        ++n;
        switch (f.type) {
            case 1: *m.fieldAs<int32_t>(i) = -n; break;
            case 2: *m.fieldAs<int64_t>(i) = (int64_t{n} << 33) + 1; break;
            case 3: *m.fieldAs<uint32_t>(i) = 0x80000000u + static_cast<uint32_t>(n); break;
            case 4: *m.fieldAs<uint64_t>(i) = ~0ull - static_cast<uint64_t>(n); break;
            case 5: *m.fieldAs<float>(i) = static_cast<float>(n) + 0.5f; break;
            case 6: *m.fieldAs<double>(i) = n * 1.25; break;
            case 7: *m.fieldAs<std::string>(i) = "s" + std::to_string(n) + "\xE4\xB8\xAD"; break;
            case 8: if (depth < kMaxDepth) fillOurs(*m.fieldAs<ProtoRefBase>(i)->getBase(), depth + 1, n); break;
            case 101: *m.fieldAs<std::vector<int32_t>>(i) = {n, -n, 1}; break;
            case 102: *m.fieldAs<std::vector<int64_t>>(i) = {int64_t{n} << 40, -1}; break;
            case 108:
                if (depth < kMaxDepth)
                    for (int k = 0; k < 2; ++k) {
                        auto e = f.nested->create();
                        fillOurs(*e, depth + 1, n);
                        m.fieldAs<ProtoListBase>(i)->push_back_base(e);
                    }
                break;
            default: FAIL() << "type " << f.type << " not covered by the filler";
        }
    }
}

void fillTheirs(gp::Message& m, int depth, int& n) {
    const gp::Descriptor* d = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        ++n;
        const bool rep = f->is_repeated();
        switch (f->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32:
                if (rep) { r->AddInt32(&m, f, n); r->AddInt32(&m, f, -n); } else r->SetInt32(&m, f, -n);
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                if (rep) { r->AddInt64(&m, f, int64_t{n} << 40); r->AddInt64(&m, f, -3); } else r->SetInt64(&m, f, (int64_t{n} << 33) + 1);
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, static_cast<float>(n) + 0.25f); break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, n * 0.75); break;
            case gp::FieldDescriptor::CPPTYPE_STRING: r->SetString(&m, f, "t" + std::to_string(n)); break;
            case gp::FieldDescriptor::CPPTYPE_MESSAGE:
                if (depth >= kMaxDepth) break;
                if (rep) {
                    fillTheirs(*r->AddMessage(&m, f), depth + 1, n);
                    fillTheirs(*r->AddMessage(&m, f), depth + 1, n);
                } else {
                    fillTheirs(*r->MutableMessage(&m, f), depth + 1, n);
                }
                break;
            default: FAIL() << "type not covered by the filler";
        }
    }
}

// The first difference between our message and theirs, or the empty text.
std::string compare(ProtoMessage& ours, const gp::Message& theirs, const std::string& path) {
    const ProtoClassInfo* info = ours.classInfo();
    const gp::Descriptor* d = theirs.GetDescriptor();
    const gp::Reflection* r = theirs.GetReflection();
    if (static_cast<int>(info->field_count) != d->field_count()) return path + ": field counts differ";
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& fi = info->fields[i];
        const gp::FieldDescriptor* f = d->FindFieldByNumber(static_cast<int>(fi.number));
        const std::string p = path + "." + fi.name;
        if (!f || f->name() != fi.name) return p + ": no such field there";
        auto differ = [&](auto a, auto b) { return a == b ? std::string() : p + ": " + ::testing::PrintToString(a) + " vs " + ::testing::PrintToString(b); };
        std::string diff;
        switch (fi.type) {
            case 1: diff = differ(*ours.fieldAs<int32_t>(i), r->GetInt32(theirs, f)); break;
            case 2: diff = differ(*ours.fieldAs<int64_t>(i), r->GetInt64(theirs, f)); break;
            case 3: diff = differ(*ours.fieldAs<uint32_t>(i), r->GetUInt32(theirs, f)); break;
            case 4: diff = differ(*ours.fieldAs<uint64_t>(i), r->GetUInt64(theirs, f)); break;
            case 5: diff = differ(*ours.fieldAs<float>(i), r->GetFloat(theirs, f)); break;
            case 6: diff = differ(*ours.fieldAs<double>(i), r->GetDouble(theirs, f)); break;
            case 7: diff = differ(*ours.fieldAs<std::string>(i), r->GetString(theirs, f)); break;
            case 8: diff = compare(*ours.fieldAs<ProtoRefBase>(i)->getBase(), r->GetMessage(theirs, f), p); break;
            case 101: {
                const auto& l = *ours.fieldAs<std::vector<int32_t>>(i);
                std::vector<int32_t> t;
                for (int k = 0; k < r->FieldSize(theirs, f); ++k) t.push_back(r->GetRepeatedInt32(theirs, f, k));
                diff = differ(l, t);
                break;
            }
            case 102: {
                const auto& l = *ours.fieldAs<std::vector<int64_t>>(i);
                std::vector<int64_t> t;
                for (int k = 0; k < r->FieldSize(theirs, f); ++k) t.push_back(r->GetRepeatedInt64(theirs, f, k));
                diff = differ(l, t);
                break;
            }
            case 108: {
                const auto& l = *ours.fieldAs<ProtoListBase>(i);
                if (static_cast<int>(l.size()) != r->FieldSize(theirs, f)) return p + ": list sizes differ";
                for (size_t k = 0; k < l.size() && diff.empty(); ++k)
                    diff = compare(*l.getBase(k), r->GetRepeatedMessage(theirs, f, static_cast<int>(k)), p + "[" + std::to_string(k) + "]");
                break;
            }
            default: diff = p + ": type not compared";
        }
        if (!diff.empty()) return diff;
    }
    return {};
}

class CrossCheck : public ProtoFixture {
protected:
    static std::unique_ptr<gp::Message> theirs(const std::string& name) {
        const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pbcheck." + name);
        if (!d) return nullptr;
        return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
    }
};

TEST_F(CrossCheck, OurBodiesParseInLibprotobufWithTheSameValues) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto ours = ProtoFactory::Instance()->create_instance(name);
        int n = 0;
        fillOurs(*ours, 0, n);
        const ProtoBytes body = ProtobufNet::Serialize(*ours);
        auto pb = theirs(std::string(name));
        ASSERT_TRUE(pb) << name;
        ASSERT_TRUE(pb->ParseFromArray(body.data(), static_cast<int>(body.size()))) << name;
        EXPECT_EQ(compare(*ours, *pb, std::string(name)), "");
        // And libprotobuf writes the same body back, apart from packing its number lists.
        const std::string back = pb->SerializeAsString();
        auto again = ProtobufNet::unSerialize(reinterpret_cast<const uint8_t*>(back.data()), back.size(), name);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(ProtobufNet::Serialize(*again), body) << name;
    }
}

TEST_F(CrossCheck, LibprotobufBodiesDecodeHereWithTheSameValues) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto pb = theirs(std::string(name));
        ASSERT_TRUE(pb) << name;
        int n = 0;
        fillTheirs(*pb, 0, n);
        const std::string body = pb->SerializeAsString();
        auto ours = ProtoFactory::Instance()->Deserialize(std::string_view(body), std::string(name));
        ASSERT_TRUE(ours) << name;
        EXPECT_EQ(compare(*ours, *pb, std::string(name)), "");
    }
}

TEST_F(CrossCheck, GeneratedProtoMatchesTheSchemaShape) {
    pbcheck::ProtoShowHero h;
    EXPECT_EQ(h.GetDescriptor()->field_count(), 30);
    EXPECT_EQ(h.GetDescriptor()->FindFieldByName("totem_info")->message_type()->name(), "ProtoHeroTotem");
}

}  // namespace
